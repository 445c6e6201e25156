// Hooks that bring statics back to a clean state: the test driver runs them before each test.
#pragma once

#include <functional>

namespace eng {

// Registers a hook (typically from a static initialiser of the module that owns the statics).
bool addResetHook(std::function<void()> hook);
// Runs every hook in the order added.
void runResetHooks();

}  // namespace eng
