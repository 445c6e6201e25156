// Ease curves.
#include "engine/actions/Ease.h"

namespace eng {

// Runs an inner interval action on a bent time line: the ease takes over its duration, starts and
// stops it, and feeds curve(t) straight to its update.
void ActionEase::wrap(ActionInterval* inner) {
    inner_ = inner;
    duration_ = inner->durationMicros();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action that is not running, because the ease never started or has already stopped,
    // is left alone.
    if (inner_->isRunningOnTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(curve(t)); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    auto* e = new EaseBackOut();
    e->wrap(inner);
    e->autorelease();
    return e;
}

// curve(0) is 0 and curve(1) is 1, but curve(0.5) is about 1.09, so the inner update must cope
// with t above 1.
float EaseBackOut::curve(float t) const {
    constexpr float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

}  // namespace eng
