// The standard actions: delay, calls, visibility, removal, move, scale, rotate, fade, tint, and the composites
// sequence, spawn, repeat and repeat-forever. Every `create` returns an autoreleased action.
#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace eng {

// ---- instants

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // Copies the std::function: state captured by value is duplicated, while captured pointers and
    // references still lead to the same objects.
    CallFunc* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// Calls with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

// Takes no parameters, so a clone is simply a new instance; the same holds for Hide.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// Sets the position in one go, where MoveTo spreads the change over time.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes the target from its parent, with clean-up by default.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

// ---- intervals

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    // Rebuilt from the duration in seconds, the only parameter a delay has.
    DelayTime* clone() const override { return create(getDuration()); }
    // A delay changes nothing on the node; its whole effect is the duration it takes up, for
    // example inside a Sequence.
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

// Moves to an absolute position, in a straight line from wherever the node is when the action
// starts.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    // Passes on the destination but not start_, which the clone reads from its own target when it
    // starts.
    MoveTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    // start_ is valid only after startWithTarget; end_ comes from create here, but MoveBy fills it
    // at the start.
    Vec2 start_, end_;
};

// Moves by an offset, by turning it into an absolute end_ at the start and leaving update to
// MoveTo.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    // Has to be overridden: the inherited clone would pass end_, which is a fixed destination once
    // started and not yet set before that.
    MoveBy* clone() const override { return create(getDuration(), delta_); }
    void startWithTarget(Node* target) override;

private:
    using MoveTo::MoveTo;
    // Kept apart from end_, so that each start can work out a new destination from the same
    // offset.
    Vec2 delta_;
};

// Scales to absolute factors, with the two axes interpolated independently.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy);
    ScaleTo* clone() const override { return create(getDuration(), endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale found at the start, so factors of 1 leave the node as it is and 0.5 halves
// it.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleBy* create(float seconds, float sx, float sy);
    ScaleBy* clone() const override { return create(getDuration(), byX_, byY_); }
    void startWithTarget(Node* target) override;

private:
    using ScaleTo::ScaleTo;
    // The factors as given to create; endX_ and endY_ are derived from them on each start.
    float byX_ = 1, byY_ = 1;
};

// Turns to an absolute angle in degrees.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    float start_ = 0, end_ = 0;
};

// Turns by a relative angle; a negative one turns the other way.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy* clone() const override { return create(getDuration(), by_); }
    void startWithTarget(Node* target) override;

private:
    using RotateTo::RotateTo;
    float by_ = 0;
};

// Fades from the opacity found at the start to a fixed one, where 0 is fully transparent and 255
// opaque.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    FadeTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using ActionInterval::ActionInterval;
    uint8_t start_ = 255, end_ = 255;
};

// Only a factory and not an action type: the result is a FadeTo. It starts from the node's present
// opacity, so a node already at 255 shows no change, and one that should fade in from nothing must
// be set to 0 first.
struct FadeIn {
    static FadeTo* create(float seconds) { return FadeTo::create(seconds, 255); }
};
// The opacity ends at 0, but the node stays in the scene with its visible flag unchanged; follow
// it with Hide or RemoveSelf if it should go.
struct FadeOut {
    static FadeTo* create(float seconds) { return FadeTo::create(seconds, 0); }
};

// Moves each colour channel on its own from the colour found at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override { return create(getDuration(), end_.r, end_.g, end_.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using ActionInterval::ActionInterval;
    Color3B start_, end_;
};

// ---- composites

class Sequence : public TimelineAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Lets callers list the children directly; each pointer must convert to FiniteTimeAction*, and
    // they run in the order written.
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    void progressTo(int64_t micros) override;

private:
    // Private, so that instances come from create or clone, which also set duration_ and
    // autorelease the object.
    Sequence() = default;
    RefVector<FiniteTimeAction> actions_;
    // The child whose turn it is; equal to the number of children once all have finished.
    size_t index_ = 0;
    // Time on the sequence's own clock, in microseconds, at which the current child begins: the
    // sum of the durations of the children before it.
    int64_t childStart_ = 0;
    // True between the current child's start and its stop, so that stop() does not stop a child
    // that was never started.
    bool childStarted_ = false;
};

// Runs its children side by side and lasts as long as the longest; shorter ones are stopped as
// they reach their own end.
class Spawn : public TimelineAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    void progressTo(int64_t micros) override;

private:
    Spawn() = default;
    RefVector<FiniteTimeAction> actions_;
    // One flag per child, in the order of actions_; empty until the first start.
    std::vector<bool> finished_;
};

class Repeat : public TimelineAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    void progressTo(int64_t micros) override;

private:
    Repeat() = default;
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    // Whole runs completed since the start; it goes from 0 up to times_.
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

// Derives from Action directly, having no end and so no duration to report. It takes raw time in
// step instead of a progress value.
class RepeatForever : public Action {
public:
    // The action must not be null, as step reads its duration.
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(int64_t dtMicros) override;
    // It ends only by being stopped.
    bool isDone() const override { return false; }

private:
    RepeatForever() = default;
    RefPtr<FiniteTimeAction> inner_;
    // Microseconds since the start, summed over all steps.
    int64_t elapsed_ = 0;
    // The value of elapsed_ at which the current cycle began; the difference between the two is
    // the time handed to the inner action.
    int64_t cycleStart_ = 0;
    bool innerStarted_ = false;
};

// ---- delayed calls

// Calls `fn` `seconds` of game time from now, as an action of `target` (a delay and a call in one sequence,
// tagged `tag`), and returns that action; null for a null target. The call runs in the actions phase of the
// first frame whose game time reaches the due time (0 s: the next frame), after that frame's input and
// main-thread tasks and before its timers. It never runs once the target was cleaned up or the action stopped.
Action* afterDelay(Node* target, float seconds, std::function<void()> fn, int tag = Action::INVALID_TAG);

}  // namespace eng
