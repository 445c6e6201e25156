// A screen's element table checked as one table: each row names a picture (sprites and buttons by image) or a
// text (labels), with its place in design coordinates (world space), and optionally its local z, and for labels
// its font file and size.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace test {

struct Elemento {
    std::string imagenOTexto;
    eng::Vec2 pos = {};
    std::optional<int> z = {};
    std::string fuente = {};  // "" leaves the font unchecked
    float tamano = 0;         // 0 leaves the size unchecked
};

// One field of one row that is not as the table says.
struct Diferencia {
    size_t fila = 0;  // from 1, in the table's order
    std::string nombre;
    std::string campo;  // "node", "position", "z", "font", "size"
    std::string esperado;
    std::string real;
};

// The nth row naming a picture or text is matched to the nth node under `raiz` showing it, in draw order.
std::vector<Diferencia> diferenciasTabla(const eng::Node* raiz, const std::vector<Elemento>& filas);
// The differences as one table: row, element, field, expected, actual.
std::string textoDiferencias(const std::vector<Diferencia>& diferencias);
// One assertion: a failure prints the table of differences and the tree under `raiz`.
void comprobarTabla(const eng::Node* raiz, const std::vector<Elemento>& filas,
                    std::source_location donde = std::source_location::current());

}  // namespace test
