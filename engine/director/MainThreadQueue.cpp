// Main-thread task queue.
#include "engine/director/MainThreadQueue.h"

namespace eng {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    pending_.store(tasks_.size(), std::memory_order_release);
}

size_t MainThreadQueue::runPending() {
    if (pendingCount() == 0) return 0;
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
        pending_.store(0, std::memory_order_release);
    }
    for (auto& task : batch) task();
    return batch.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
    pending_.store(0, std::memory_order_release);
}

}  // namespace eng
