// One user entry.
#include "core/Amigo.h"

#include <utility>

// Takes both texts by value and moves them into place.
Amigo::Amigo(int idUsuario_, std::string nombre_, std::string idFB_)
    : idUsuario(idUsuario_), idFB(std::move(idFB_)), nombre(std::move(nombre_)) {}
