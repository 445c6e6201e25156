// The set-up of a screen's fuzz target: sounds to no device, and a writable folder of its own for the local
// store and the picture cache, in memory when possible.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fuzz {

// A new folder "<nombre>-XXXXXX" (with its trailing "/"); the process ends when it cannot be made.
inline std::string prepararFuzzPantalla(const char* nombre) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* base =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string carpeta = std::string(base) + "/" + nombre + "-XXXXXX";
    if (!mkdtemp(carpeta.data())) std::abort();
    return carpeta + "/";
}

}  // namespace fuzz
