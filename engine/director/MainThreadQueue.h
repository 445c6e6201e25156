// A thread-safe queue of tasks that the director runs on the main thread, in the order posted, once per frame.
#pragma once

#include <atomic>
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
    // Without taking the lock, so that a thread polling it never holds up one that posts.
    size_t pendingCount() const { return pending_.load(std::memory_order_acquire); }
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::atomic<size_t> pending_{0};  // tasks_.size(), written under the lock
};

}  // namespace eng
