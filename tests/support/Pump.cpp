// Main-thread pumping for tests.
#include "tests/support/Pump.h"

#include <thread>

#include "engine/base/Ref.h"
#include "engine/director/MainThreadQueue.h"

namespace test {

// Runs the tasks queued for the main thread and drains the autorelease pool, once or repeatedly
// until a condition holds or time runs out.
void pumpOnce() {
    eng::MainThreadQueue::instance().runPending();
    eng::AutoreleasePool::instance().drain();
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pumpOnce();
        if (done()) return true;
        // Looked at after done(), so even a zero limit pumps and asks once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace test
