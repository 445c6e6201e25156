// A thread-safe queue of tasks that the director runs on the main thread, in the order posted, once per frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();
    // Any thread.
    void post(std::function<void()> task);
    // Main thread: runs the tasks posted before this call (tasks they post wait for the next run).
    size_t runPending();
    size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace eng
