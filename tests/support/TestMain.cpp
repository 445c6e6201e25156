// The main of every test program: a clean engine and clean game statics before each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "tests/support/Harness.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestEnvironment.h"

namespace {

class CleanStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        testName_ = std::string(info.test_suite_name()) + "." + info.name();
        eng::runResetHooks();
        // No test reads the log lines of the one before it.
        eng::LogSink::instance().capture(false);
        test::beginTest();
        dumped_ = false;
    }
    void OnTestEnd(const ::testing::TestInfo&) override { test::endTest(); }
    // On the first failure of a screen test, the scene tree as it is then and a screenshot of it.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || dumped_) return;
        if (test::Harness* h = test::Harness::current()) {
            dumped_ = true;
            std::fprintf(stderr, "---- scene tree at the failure ----\n%s----\n", h->dumpTree().c_str());
            const std::string path = test::saveScreenshot(testName_);
            if (!path.empty()) std::fprintf(stderr, "screenshot of the failure: %s\n", path.c_str());
        }
    }
    bool dumped_ = false;
    std::string testName_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStatics);
    return RUN_ALL_TESTS();
}
