// Jugada: the bean of a round's play report; its text is also the saved play kept until the server accepts it.
#pragma once

#include <string>

#include "core/BaseBean.h"

class Jugada : public BaseBean {
public:
    // The serialized "toma_jugada" request of a minigame: "idPartida", "idUsuario", "ronda", "segundos",
    // "accion", then the envelope.
    static std::string textoMinijuego(const std::string& idPartida, int idUsuario, int ronda, int segundos);
    // The serialized rosco request ("toma_rosco" or "toma_rosco_jugar_solo" as `accion`): "idPartida",
    // "idUsuario", "aciertos", "fallos", "ronda" 5, "accion", then the envelope.
    static std::string textoRosco(const std::string& idPartida, int idUsuario, int aciertos, int fallos,
                                  const char* accion);
};
