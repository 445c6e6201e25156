// The folder a fuzz target writes in (the local store, the picture cache): the one scripts/fuzz made, and removes
// however the run ends, given in FUZZ_DATA_DIR; else one of the target's own, in memory when possible, removed
// when the run ends. It ends in '/'.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::string& carpetaDeTrabajo(const char* nombre) {
    static std::string carpeta;
    if (!carpeta.empty()) return carpeta;
    if (const char* dada = std::getenv("FUZZ_DATA_DIR"); dada && dada[0] != '\0') {
        carpeta = dada;
    } else {
        const char* tmp = std::getenv("TMPDIR");
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && tmp[0] != '\0' ? tmp : "/tmp");
        carpeta = std::string(base) + "/fuzz-" + nombre + "-XXXXXX";
        if (!mkdtemp(carpeta.data())) std::abort();
        std::atexit([] {
            std::error_code ignorado;
            std::filesystem::remove_all(carpeta, ignorado);
        });
    }
    if (carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

}  // namespace fuzz
