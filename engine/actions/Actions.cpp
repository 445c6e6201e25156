// The standard actions.
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Builds and drives the actions that change a node over time. A create stores the parameters,
// startWithTarget reads the node's current values as the starting point, and update interpolates
// from there to the end value. The composites start and stop their children themselves and pass
// each one a local time in whole microseconds through runTo, capped at the child's duration. A
// child's callback can stop the composite that is running it, which shows as a null target_, so
// target_ is tested again after each child has run.
template <class T>
T* adoptAutoreleased(T* action) {
    // The pool releases its reference at the next drain, so an action that must outlive it has to
    // be retained before then. autorelease() returns a plain Ref*, hence the separate return of
    // the typed pointer.
    action->autorelease();
    return action;
}
// t may lie outside 0 to 1, as EaseBackOut passes values above 1; the result then goes past b, so
// lerp(10, 20, 1.1) is 21.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds to the nearest value and clamps before narrowing, because an ease can push t above 1.
// From 0 to 255 at t = 1.09 the lerp gives about 278, which a bare cast would wrap to 22; the
// clamp holds it at 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}
}  // namespace

// ---- instants

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return adoptAutoreleased(a);
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so an action made without a callback does nothing.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return adoptAutoreleased(a);
}
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

Show* Show::create() { return adoptAutoreleased(new Show()); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return adoptAutoreleased(new Hide()); }
void Hide::execute() { target_->setVisible(false); }

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return adoptAutoreleased(a);
}
void Place::execute() { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return adoptAutoreleased(a);
}
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

// ---- intervals

DelayTime* DelayTime::create(float seconds) { return adoptAutoreleased(new DelayTime(seconds)); }

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* a = new MoveTo(seconds);
    a->end_ = position;
    return adoptAutoreleased(a);
}
// The start is read here and not in create, because the node may have moved in between, for
// instance through an earlier child of the same Sequence.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) { target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)); }

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* a = new MoveBy(seconds);
    a->delta_ = delta;
    return adoptAutoreleased(a);
}
// The MoveTo part must run first, since it fills start_. The end is worked out anew on each start,
// so repeating a delta of 10 from x = 0 ends at 10, 20, then 30.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

ScaleTo* ScaleTo::create(float seconds, float sx, float sy) {
    auto* a = new ScaleTo(seconds);
    a->endX_ = sx;
    a->endY_ = sy;
    return adoptAutoreleased(a);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

ScaleBy* ScaleBy::create(float seconds, float sx, float sy) {
    auto* a = new ScaleBy(seconds);
    a->byX_ = sx;
    a->byY_ = sy;
    return adoptAutoreleased(a);
}
// The factors apply to the scale found at the start: from 2 with a factor of 1.5 the end is 3, and
// a second run goes on from 3 to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo(seconds);
    a->end_ = degrees;
    return adoptAutoreleased(a);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
// Interpolates the plain number and does not look for the shorter way round: from 350 to 10 it
// goes back through 340 degrees.
void RotateTo::update(float t) { target_->setRotation(lerp(start_, end_, t)); }

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = new RotateBy(seconds);
    a->by_ = degrees;
    return adoptAutoreleased(a);
}
// The sum is not reduced to one turn, so a by_ of 720 gives two full turns.
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + by_;
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo(seconds);
    a->end_ = opacity;
    return adoptAutoreleased(a);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(lerpByte(start_, end_, t)); }

TintTo* TintTo::create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo(seconds);
    a->end_ = {r, g, b};
    return adoptAutoreleased(a);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

// ---- composites

namespace {
// Whole microseconds make this sum equal exactly the child boundaries that Sequence::progressTo
// adds up in childStart_.
int64_t totalDuration(const RefVector<FiniteTimeAction>& actions) {
    int64_t sum = 0;
    for (auto* a : actions) sum += a->durationMicros();
    return sum;
}
int64_t longestDuration(const RefVector<FiniteTimeAction>& actions) {
    int64_t longest = 0;
    for (auto* a : actions) longest = std::max(longest, a->durationMicros());
    return longest;
}
// Children are cloned, not shared, because an action holds its own target and progress; two
// composites running one child would overwrite each other's state.
void cloneAll(const RefVector<FiniteTimeAction>& from, RefVector<FiniteTimeAction>& to) {
    for (auto* a : from) to.pushBack(a->clone());
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    // Null entries are left out, so an optional step can be passed as null.
    for (auto* a : actions)
        if (a) s->actions_.pushBack(a);
    s->duration_ = totalDuration(s->actions_);
    return adoptAutoreleased(s);
}

Sequence* Sequence::clone() const {
    auto* s = new Sequence();
    cloneAll(actions_, s->actions_);
    s->duration_ = duration_;
    return adoptAutoreleased(s);
}

// Rewinds without starting a child. progressTo starts each one when its turn comes, so that it
// reads the values the child before it left on the node.
void Sequence::startWithTarget(Node* target) {
    TimelineAction::startWithTarget(target);
    index_ = 0;
    childStart_ = 0;
    childStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they finished, later
    // ones have not started. After the last child index_ equals the size, hence the range test.
    if (childStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    childStarted_ = false;
    ActionInterval::stop();
}

// Runs as many children as fit into micros, the time since the sequence began. With children of
// 100, 0 and 200 and micros at 150, the first ends at 100, the second runs and ends at once, and
// the third starts and stands at 50.
void Sequence::progressTo(int64_t micros) {
    RefPtr<Sequence> keep(this);  // a child may stop and drop this sequence
    while (target_ && index_ < actions_.size()) {
        FiniteTimeAction* child = actions_[index_];
        if (!childStarted_) {
            child->startWithTarget(target_);
            childStarted_ = true;
        }
        const int64_t local = micros - childStart_;
        // The cap lets a child end exactly on its duration after a long frame; the surplus goes to
        // the next child through childStart_.
        child->runTo(std::min(local, child->durationMicros()));
        if (!target_) return;  // stopped from inside the child
        // The strict comparison counts a child of zero duration as finished right after its one
        // run.
        if (local < child->durationMicros()) return;
        child->stop();
        childStarted_ = false;
        childStart_ += child->durationMicros();
        ++index_;
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    for (auto* a : actions)
        if (a) s->actions_.pushBack(a);
    s->duration_ = longestDuration(s->actions_);
    return adoptAutoreleased(s);
}

Spawn* Spawn::clone() const {
    auto* s = new Spawn();
    cloneAll(actions_, s->actions_);
    s->duration_ = duration_;
    return adoptAutoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Has to be sized before the first progressTo, which indexes it without a range test.
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) a->startWithTarget(target);
}

// Finished children were already stopped in progressTo and are skipped. The size test covers a
// stop before the first start, when finished_ is still empty, and marking everything finished
// makes a repeated stop() leave the children alone.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::progressTo(int64_t micros) {
    RefPtr<Spawn> keep(this);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        child->runTo(std::min(micros, child->durationMicros()));
        if (!target_) return;
        if (micros >= child->durationMicros()) {
            // Set before the child is stopped, so that a Spawn::stop() reached from there does not
            // stop this child a second time.
            finished_[i] = true;
            child->stop();
        }
    }
}

// The action must not be null. With times at 0 the duration is 0 and the action does not run.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->duration_ = action->durationMicros() * static_cast<int64_t>(times);
    return adoptAutoreleased(r);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

// Run number count_ begins at d * count_. With d = 100 and micros = 250 two runs end and the third
// stands at 50; with d = 0 all the remaining runs happen in this one call.
void Repeat::progressTo(int64_t micros) {
    RefPtr<Repeat> keep(this);
    const int64_t d = inner_->durationMicros();
    while (target_ && count_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const int64_t local = micros - d * static_cast<int64_t>(count_);
        inner_->runTo(std::min(local, d));
        if (!target_) return;
        if (local < d) return;
        // Stopping here and starting again on the next pass makes the inner action read fresh
        // starting values for each run.
        inner_->stop();
        innerStarted_ = false;
        ++count_;
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever();
    r->inner_ = action;
    return adoptAutoreleased(r);
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    cycleStart_ = 0;
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    Action::stop();
}

// One long step can finish several cycles: with d = 100, cycleStart_ 0 and elapsed_ 250, two
// cycles end, cycleStart_ becomes 200 and the third cycle stands at 50.
void RepeatForever::step(int64_t dtMicros) {
    RefPtr<RepeatForever> keep(this);
    elapsed_ += dtMicros;
    const int64_t d = inner_->durationMicros();
    while (target_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const int64_t local = elapsed_ - cycleStart_;
        inner_->runTo(std::min(local, d));
        if (!target_ || local < d) return;
        inner_->stop();
        innerStarted_ = false;
        // Without this exit the loop would not end, since adding a d of 0 leaves local at or above
        // d.
        if (d == 0) {  // an instant cycle runs once a frame
            cycleStart_ = elapsed_;
            return;
        }
        cycleStart_ += d;
    }
}

// ---- delayed calls

Action* afterDelay(Node* target, float seconds, std::function<void()> fn, int tag) {
    if (!target) return nullptr;
    Action* action = Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)));
    // Set before runAction, so the node receives the action already tagged.
    action->setTag(tag);
    return target->runAction(action);
}

}  // namespace eng
