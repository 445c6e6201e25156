// The match screen's fuzz seeds, fed to the same entry function as the fuzz target, in the ordinary build.
#include <gtest/gtest.h>

#include "fuzz/ProbarPartida.h"
#include "tests/support/Semillas.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(CorpusPartida, EverySeedOpensTheMatchScreenByBothEntriesAndTapsEveryButtonCleanly) {
    EXPECT_GT(test::cadaSemilla("corpus_partida", [](const uint8_t* datos, size_t tamano) { fuzz::probarPartida(datos, tamano, test::writableFolder(), GAME_ASSETS_DIR); }), 5);
}

}  // namespace
