// libFuzzer target: arbitrary bytes as every reply the game server gives the main screen, from its first list
// through its pages, row buttons, confirmations and a pushed match.
#include <cstdlib>
#include <string>

#include "fuzz/CarpetaFuzz.h"
#include "fuzz/ProbarPrincipal.h"

namespace {
std::string carpeta;
}

// The local store and the picture cache live in a folder of their own; sounds go to no device.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    carpeta = fuzz::carpetaDeTrabajo("principal");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarPrincipal(datos, tamano, carpeta, GAME_ASSETS_DIR);
    return 0;
}
