// libFuzzer target: arbitrary bytes as a server reply, through the reply check and every bean reader.
#include "engine/resources/FileUtils.h"
#include "fuzz/CarpetaFuzz.h"
#include "fuzz/ProbarRespuestas.h"

// A renewed token is written to the local store: keep that store in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::FileUtils::setWritablePath(fuzz::carpetaDeTrabajo("replies"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarRespuestas(datos, tamano);
    return 0;
}
