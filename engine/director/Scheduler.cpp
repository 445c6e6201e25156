// Timers, stepped once per frame in the order they were scheduled.
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

// Keeps timers as heap records owned through raw pointers in one list, and fires those that are
// due when stepped by a frame's microseconds. Target and key together identify a live timer.
// Removal during a step only marks the record, and the sweep at the end of the step frees it, so
// callbacks can unschedule while the list is walked. The frame number has to be announced before
// the step, since a timer is skipped until that number exceeds the one it was added in.
void Scheduler::schedule(Node* target, std::function<void(float)> callback, int64_t intervalMicros,
                         unsigned repeat, int64_t delayMicros, const std::string& key) {
    intervalMicros = std::max<int64_t>(intervalMicros, 0);
    if (Timer* existing = find(target, key)) {
        // Rescheduling a live key changes only interval and callback: elapsed time, next due time
        // and remaining count carry on.
        existing->interval = intervalMicros;
        existing->callback = std::move(callback);
        return;
    }
    auto* timer = new Timer{target,
                            key,
                            std::move(callback),
                            intervalMicros,
                            std::max<int64_t>(delayMicros, 0),
                            0,
                            delayMicros > 0 ? delayMicros : intervalMicros,
                            repeat,
                            currentFrame_};
    timers_.push_back(timer);
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key); }

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return !t->removed; }));
}

size_t Scheduler::update(int64_t dtMicros) {
    const uint64_t frame = currentFrame_;
    updating_ = true;
    size_t fired = 0;
    // Timers scheduled while this runs are appended and skipped (added in this frame).
    for (size_t i = 0; i < timers_.size(); ++i) {
        // Fetched by index because a callback that schedules may reallocate the vector.
        Timer* t = timers_[i];
        if (t->removed || t->addedFrame >= frame) continue;
        // A timer whose node is not running gathers no time, so it later continues where it
        // stopped.
        if (t->target && !t->target->isRunning()) continue;
        t->elapsed += dtMicros;
        const float seconds = static_cast<float>(t->interval > 0 ? t->interval : dtMicros) / 1e6f;
        // A long frame catches up: with interval 100000, no delay and 250000 elapsed, it fires for
        // 100000 and 200000 and leaves nextDue at 300000.
        while (!t->removed && t->elapsed >= t->nextDue) {
            if (t->remaining == 0) {
                // Marked before the callback runs, so the callback can schedule the same key again
                // and get a new timer.
                t->removed = true;  // last fire
            } else if (t->remaining != kRepeatForever) {
                --t->remaining;
            }
            t->nextDue += t->interval;
            // Copy: the callback may unschedule (and so replace or drop) this very timer.
            auto callback = t->callback;
            callback(seconds);
            if (t->target) ++fired;
            if (t->interval == 0) break;  // every frame, once
        }
        // Once an every-frame timer has fired (its delay passed), it is due in every frame that follows.
        if (t->interval == 0 && !t->removed && t->elapsed >= t->nextDue) t->elapsed = t->nextDue = 0;
    }
    updating_ = false;
    compact();
    return fired;
}

void Scheduler::compact() {
    auto it = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
        if (!t->removed) return false;
        delete t;
        return true;
    });
    timers_.erase(it, timers_.end());
}

void Scheduler::clear() {
    for (Timer* t : timers_) delete t;
    timers_.clear();
    currentFrame_ = 0;
}

}  // namespace eng
