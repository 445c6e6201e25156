// The match screen's fuzz seeds, fed to the same entry function as the fuzz target, in the ordinary build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/ProbarPartida.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(CorpusPartida, EverySeedOpensTheMatchScreenByBothEntriesAndTapsEveryButtonCleanly) {
    const auto carpeta =
        std::filesystem::path(TEST_ASSETS_DIR).parent_path().parent_path() / "fuzz" / "corpus_partida";
    int semillas = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
        std::ifstream fichero(entrada.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(fichero)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entrada.path().filename().string());
        fuzz::probarPartida(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), test::writableFolder(),
                            GAME_ASSETS_DIR);
        ++semillas;
    }
    EXPECT_GT(semillas, 5);
}

}  // namespace
