// The statistics bean.
#include "core/Estadis.h"

#include "core/CamposJson.h"

// Searches the parsed reply again on each call; nothing is cached.
int Estadis::getInt(const char* name) const { return CamposJson::numeroOTexto(CamposJson::miembro(documento_, name), 0); }
