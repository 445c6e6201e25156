// The fuzz target's seed corpus, fed to the same entry function in the ordinary build.
#include <gtest/gtest.h>

#include "fuzz/ProbarRespuestas.h"
#include "tests/support/Semillas.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(CorpusRespuestas, EverySeedGoesThroughEveryReaderCleanly) {
    EXPECT_GT(test::cadaSemilla("corpus", [](const uint8_t* datos, size_t tamano) { fuzz::probarRespuestas(datos, tamano); }), 0);
}

}  // namespace
