// libFuzzer target: arbitrary bytes as a server reply, through the reply check and every bean reader.
#include "fuzz/ProbarRespuestas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarRespuestas(datos, tamano);
    return 0;
}
