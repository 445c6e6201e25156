// libFuzzer target: arbitrary bytes as a desktop runner's input script, read and replayed.
#include "fuzz/ProbarScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarScript(datos, tamano);
    return 0;
}
