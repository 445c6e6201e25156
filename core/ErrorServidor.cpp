// The reply check's failure.
#include "core/ErrorServidor.h"

const char* ErrorServidor::what() const noexcept { return texto.c_str(); }
