// Actions: changes of a node over time, stepped by the action manager in integer microseconds.
//
// A finite action runs to a given elapsed time (`runTo`); composites (sequence, spawn, repeat) place their
// children on that same time line, so sixty steps of 1/60 s bring a 1 s sequence exactly to its end.
#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"

namespace eng {

class Node;

int64_t secondsToMicros(float seconds);

class Action : public Ref {
public:
    // The tag of an action that was given none.
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt microseconds.
    virtual void step(int64_t dtMicros) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // True once startWithTarget ran and until stop.
    bool isRunningOnTarget() const { return target_ != nullptr; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_) / 1e6f; }
    int64_t durationMicros() const { return duration_; }
    int64_t elapsedMicros() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(int64_t dtMicros) override { runTo(elapsed_ + dtMicros); }
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    // Brings the action to this elapsed time (clamped to its duration).
    virtual void runTo(int64_t micros) = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    int64_t duration_ = 0;
    int64_t elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at one moment.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void runTo(int64_t micros) override;
    ActionInstant* clone() const override = 0;

protected:
    virtual void execute() = 0;
    bool fired_ = false;
};

// An action spread over a duration: update(t) with t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void runTo(int64_t micros) override;
    virtual void update(float t) = 0;
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float seconds = 0);
    void setDuration(float seconds) { duration_ = secondsToMicros(seconds); }
    // Composites map update(t) onto their time line.
    virtual void progressTo(int64_t micros);
};

// A composite whose children sit on its own time line: update(t) maps onto the elapsed microseconds.
class TimelineAction : public ActionInterval {
public:
    void update(float t) final;
    TimelineAction* clone() const override = 0;

protected:
    void progressTo(int64_t micros) override = 0;
};

}  // namespace eng
