// Per-target timers. Time is integer microseconds; a timer added during a frame first counts in the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // repeat: how many more fires after the first (kRepeatForever: until unscheduled).
    void schedule(Node* target, std::function<void(float)> callback, int64_t intervalMicros, unsigned repeat,
                  int64_t delayMicros, const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    size_t timerCount() const;

    // The director announces each frame before its input runs, so timers added from then on wait a frame.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    // Steps every live timer whose target is running, in the order timers were scheduled; how many timers of a
    // node fired (a timer of no node, which a stand-in of the platform keeps, changes no node by itself).
    size_t update(int64_t dtMicros);
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        int64_t interval;
        int64_t delay;
        int64_t elapsed = 0;
        int64_t nextDue;
        unsigned remaining;  // fires left after the next one
        uint64_t addedFrame;
        bool removed = false;
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void compact();

    std::vector<Timer*> timers_;
    bool updating_ = false;
    uint64_t currentFrame_ = 0;
};

}  // namespace eng
