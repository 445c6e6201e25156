// libFuzzer target: arbitrary bytes as every reply the game server gives the main screen, from its first list
// through its pages, row buttons, confirmations and a pushed match.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fuzz/ProbarPrincipal.h"

namespace {
std::string carpeta;
}

// The local store and the picture cache live in a folder of their own, in memory when possible; sounds go to
// no device.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* base =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    carpeta = std::string(base) + "/fuzz-principal-XXXXXX";
    if (!mkdtemp(carpeta.data())) std::abort();
    carpeta += "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarPrincipal(datos, tamano, carpeta, GAME_ASSETS_DIR);
    return 0;
}
