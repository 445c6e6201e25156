// Game time as tests read it: the director's clock in seconds, 0 when the test's harness started and standing
// still while the game is paused.
#pragma once

#include "engine/director/Director.h"

namespace test {

inline double gameSeconds() {
    return static_cast<double>(eng::Director::instance().timeMicros()) / 1e6;
}

}  // namespace test
