// The script fuzz target's seeds, fed to the same entry function as the target, in the ordinary build.
#include <gtest/gtest.h>

#include "fuzz/ProbarScript.h"
#include "tests/support/Semillas.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(CorpusScript, EverySeedIsReadAndReplayedWithNumbersItsStepsCanHold) {
    EXPECT_GT(test::cadaSemilla("corpus_script", [](const uint8_t* datos, size_t tamano) { fuzz::probarScript(datos, tamano); }), 3);
}

}  // namespace
