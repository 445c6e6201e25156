// OtrosJuegos: one game advertised in the lobby footer, read from an element of the list reply's "otrosJuegos".
#pragma once

#include <cstdint>
#include <string>

#include "core/BaseBean.h"

class OtrosJuegos : public BaseBean {
public:
    std::string nombre;
    std::string icono;   // address of the icon picture
    std::string imagen;  // address of the picture of the one-time window
    std::string urlAndroid;
    std::string urliOS;
    std::string texto_es;
    std::string texto_en;  // also for any language without a text of its own
    std::string texto_de;
    std::string texto_fr;
    int32_t key = 0;    // the game's number ("DESCARGAR_JUEGO_%d")
    int32_t popUP = 0;  // non-zero: show the one-time window
};
