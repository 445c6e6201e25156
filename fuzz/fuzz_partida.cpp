// libFuzzer target: arbitrary bytes as every reply the game server gives the match screen and as the match
// record it is opened on, through its build, its buttons, their popups and back.
#include <cstdlib>
#include <string>

#include "fuzz/CarpetaFuzz.h"
#include "fuzz/ProbarPartida.h"

namespace {
std::string carpeta;
}

// The local store and the picture cache live in a folder of their own; sounds go to no device.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    carpeta = fuzz::carpetaDeTrabajo("partida");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarPartida(datos, tamano, carpeta, GAME_ASSETS_DIR);
    return 0;
}
