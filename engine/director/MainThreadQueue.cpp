// Main-thread task queue.
#include "engine/director/MainThreadQueue.h"

namespace eng {

// Tasks posted from other threads collect under a mutex and later run as one batch outside it,
// while an atomic copy of the queue's size lets an idle run return without locking.
MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task, bool changesScreen) {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(task), changesScreen});
    pending_.store(tasks_.size(), std::memory_order_release);
}

size_t MainThreadQueue::runPending(bool* changedScreen) {
    if (changedScreen) *changedScreen = false;
    if (pendingCount() == 0) return 0;
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Tasks run after the lock is released, so one that posts does not deadlock on the
        // non-recursive mutex.
        batch.swap(tasks_);
        pending_.store(0, std::memory_order_release);
    }
    for (auto& task : batch) {
        if (changedScreen) *changedScreen |= task.changesScreen;
        task.run();
    }
    return batch.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
    pending_.store(0, std::memory_order_release);
}

}  // namespace eng
