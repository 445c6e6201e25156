// A fuzz target's committed seeds (a folder under fuzz/), each fed to the target's entry in the ordinary build.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

// Runs `entrada(bytes, size)` on every file of fuzz/<carpeta>, each under a trace of its name; how many ran.
template <class Entrada>
int cadaSemilla(const char* carpeta, Entrada&& entrada) {
    const auto ruta = std::filesystem::path(TEST_ASSETS_DIR).parent_path().parent_path() / "fuzz" / carpeta;
    int semillas = 0;
    for (const auto& fichero : std::filesystem::directory_iterator(ruta)) {
        std::ifstream in(fichero.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(fichero.path().filename().string());
        entrada(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++semillas;
    }
    return semillas;
}

}  // namespace test
