// Pumping the main thread in tests without a director: the tasks other threads posted (HTTP replies among them)
// and the autorelease pool, as a frame would, polled until a condition holds or a deadline passes.
#pragma once

#include <chrono>
#include <functional>

namespace test {

// One frame's share: the tasks posted so far, then the autorelease pool.
void pumpOnce();
// Pumps until `done` holds; false when `limit` passed first.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));

}  // namespace test
