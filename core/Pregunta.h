// Pregunta: one question of the rosco or of minigames 4 and 6 (letter, definition, answer word, and whether the
// word starts with the letter or only contains it).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

class Pregunta : public eng::Ref {
public:
    Pregunta(int id, std::string letra, std::string definicion, std::string palabra, int empieza);

    int32_t id;
    std::string letra;
    std::string definicion;
    std::string palabra;
    bool empieza;
};
