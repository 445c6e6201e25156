// The main of every test program: a clean engine and clean game statics before each test.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/Reset.h"
#include "tests/support/Harness.h"
#include "tests/support/TestEnvironment.h"

namespace {

class CleanStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        eng::runResetHooks();
        test::beginTest();
        dumped_ = false;
    }
    void OnTestEnd(const ::testing::TestInfo&) override { test::endTest(); }
    // On the first failure of a screen test, the scene tree as it is then.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || dumped_) return;
        if (test::Harness* h = test::Harness::current()) {
            dumped_ = true;
            std::fprintf(stderr, "---- scene tree at the failure ----\n%s----\n", h->dumpTree().c_str());
        }
    }
    bool dumped_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStatics);
    return RUN_ALL_TESTS();
}
