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
    // Any thread. A task that cannot change what shows by itself (`changesScreen` false) does not make its frame
    // draw again.
    void post(std::function<void()> task, bool changesScreen = true);
    // Main thread: runs the tasks posted before this call (tasks they post wait for the next run); how many ran,
    // and in `changedScreen` whether any of them may have changed what shows.
    size_t runPending(bool* changedScreen = nullptr);
    // Without taking the lock, so that a thread polling it never holds up one that posts.
    size_t pendingCount() const { return pending_.load(std::memory_order_acquire); }
    void clear();

private:
    mutable std::mutex mutex_;
    struct Task {
        std::function<void()> run;
        bool changesScreen;
    };
    std::deque<Task> tasks_;
    std::atomic<size_t> pending_{0};  // tasks_.size(), written under the lock
};

}  // namespace eng
