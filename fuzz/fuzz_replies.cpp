// libFuzzer target: arbitrary bytes as a server reply, through the reply check and every bean reader.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/resources/FileUtils.h"
#include "fuzz/ProbarRespuestas.h"

// A renewed token is written to the local store: keep that store in a folder of its own, in memory when possible.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string carpeta = std::string(base) + "/fuzz-replies-XXXXXX";
    if (!mkdtemp(carpeta.data())) std::abort();
    eng::FileUtils::setWritablePath(carpeta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    fuzz::probarRespuestas(datos, tamano);
    return 0;
}
