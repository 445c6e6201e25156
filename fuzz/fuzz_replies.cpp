// libFuzzer target: arbitrary bytes as a server reply, through the reply check and every bean reader.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/FileUtils.h"
#include "fuzz/ProbarRespuestas.h"

// A renewed token is written to the local store: keep that store in a folder of its own, the one scripts/fuzz
// made (and removes) when it is given, else one made here, in memory when possible, and removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* given = std::getenv("FUZZ_DATA_DIR"); given && given[0] != '\0') {
        eng::FileUtils::setWritablePath(given);
        return 0;
    }
    const char* tmp = std::getenv("TMPDIR");
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp ? tmp : "/tmp");
    static std::string carpeta = std::string(base) + "/fuzz-replies-XXXXXX";
    if (!mkdtemp(carpeta.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(carpeta, ignored);
    });
    eng::FileUtils::setWritablePath(carpeta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarRespuestas(datos, tamano);
    return 0;
}
