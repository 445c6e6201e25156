// Amigo: one entry of a list of users (friends, rivals, search results): id, Facebook id and name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

class Amigo : public eng::Ref {
public:
    // Note the order: id, name, Facebook id.
    Amigo(int idUsuario, std::string nombre, std::string idFB);

    int32_t idUsuario;
    std::string idFB;  // empty for rivals and search results
    std::string nombre;
};
