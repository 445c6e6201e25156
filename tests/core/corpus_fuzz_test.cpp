// The fuzz target's seed corpus, fed to the same entry function in the ordinary build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/ProbarRespuestas.h"

namespace {

TEST(CorpusRespuestas, EverySeedGoesThroughEveryReaderCleanly) {
    const auto carpeta = std::filesystem::path(TEST_ASSETS_DIR).parent_path().parent_path() / "fuzz" / "corpus";
    int semillas = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
        std::ifstream fichero(entrada.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(fichero)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entrada.path().filename().string());
        fuzz::probarRespuestas(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++semillas;
    }
    EXPECT_GT(semillas, 0);
}

}  // namespace
