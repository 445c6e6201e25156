// The main of every test program: a clean engine and clean game statics before each test.
#include <gtest/gtest.h>

#include "engine/base/Reset.h"
#include "tests/support/TestEnvironment.h"

namespace {

class CleanStatics : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        eng::runResetHooks();
        test::beginTest();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { test::endTest(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStatics);
    return RUN_ALL_TESTS();
}
