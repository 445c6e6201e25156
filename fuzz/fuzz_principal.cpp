// libFuzzer target: arbitrary bytes as every reply the game server gives the main screen, from its first list
// through its pages, row buttons, confirmations and a pushed match.
#include <string>

#include "fuzz/CarpetaFuzz.h"
#include "fuzz/ProbarPrincipal.h"

namespace {
std::string carpeta;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    carpeta = fuzz::prepararFuzzPantalla("fuzz-principal");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarPrincipal(datos, tamano, carpeta, GAME_ASSETS_DIR);
    return 0;
}
