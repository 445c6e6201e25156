// What every test gets before it starts: its own empty writable folder, and links recorded instead of opened.
#pragma once

#include <string>
#include <vector>

namespace test {

// The writable folder of the running test (a fresh temporary folder, removed when the test ends).
const std::string& writableFolder();
// The links the code under test asked to open, in order.
const std::vector<std::string>& openedUrls();

// Called by the test main around each test.
void beginTest();
void endTest();
// Puts the test's writable folder and link recorder back after the engine's reset hooks ran mid-test (the
// harness runs them when it starts).
void restoreTestEnvironment();

}  // namespace test
