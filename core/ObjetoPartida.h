// ObjetoPartida: the server's JSON object for one match, and its reader into a DatosPartida. The reader never
// fails: what is absent, null or of another type takes the value the match keeps when the server leaves it out.
#pragma once

#include <rapidjson/document.h>

#include "core/DatosPartida.h"

namespace ObjetoPartida {

// Fills a match fresh from its constructor with the object (any JSON value; a non-object reads as {}).
void leer(const rapidjson::Value& objeto, DatosPartida& partida);

}  // namespace ObjetoPartida
