// Action bases: targets, instants and intervals on the microsecond time line.
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Turns float seconds into whole microseconds and drives actions by elapsed time. runTo fires an
// instant once per start, or clamps an interval and passes its progress on to update as a
// fraction.
int64_t secondsToMicros(float seconds) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(seconds > 0)) return 0;
    // 1.8f is slightly below 1.8; rounding gives 1800000 where truncation would give 1799999.
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

void ActionInstant::runTo(int64_t) {
    elapsed_ = 0;
    if (fired_) return;
    fired_ = true;
    execute();
}

ActionInterval::ActionInterval(float seconds) { duration_ = secondsToMicros(seconds); }

void ActionInterval::runTo(int64_t micros) {
    elapsed_ = std::clamp<int64_t>(micros, 0, duration_);
    progressTo(elapsed_);
}

void ActionInterval::progressTo(int64_t micros) {
    // A zero duration goes straight to 1, avoiding 0/0.
    update(duration_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(micros) / static_cast<double>(duration_)));
}

void TimelineAction::update(float t) {
    progressTo(std::llround(static_cast<double>(t) * static_cast<double>(duration_)));
}

}  // namespace eng
