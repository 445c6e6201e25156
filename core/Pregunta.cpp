// One question.
#include "core/Pregunta.h"

#include <utility>

// Moves the three texts into place and reduces the numeric flag to a bool: 0 is false, any other
// number true.
Pregunta::Pregunta(int id_, std::string letra_, std::string definicion_, std::string palabra_, int empieza_)
    : id(id_),
      letra(std::move(letra_)),
      definicion(std::move(definicion_)),
      palabra(std::move(palabra_)),
      empieza(empieza_ != 0) {}
