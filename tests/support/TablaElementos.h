// A screen's element table checked as one table. Each row names what a node shows: a picture (sprites and buttons
// by image), a text (labels), a placeholder (edit boxes) or nothing (a colour layer); with its place, and
// optionally its local z, a label's font and size, and what else the table gives (rotation, box, alignment,
// colour, an edit box's length and kind).
//
// Two ways to match rows to nodes: `comprobarTabla` finds the nth row of a name in the nth node under the root
// showing it, in draw order, and compares world positions; `comprobarHijos` takes the root's children one by one
// in the table's order (and no child more), comparing positions in the root's space, a row `dentro` being the only
// child of the node before it (a button's caption, in the button's space).
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/widgets/Label.h"

namespace test {

struct Elemento {
    std::string imagenOTexto;
    eng::Vec2 pos = {};
    std::optional<int> z = {};
    std::string fuente = {};  // "" leaves the font unchecked
    float tamano = 0;         // 0 leaves the size unchecked
    std::optional<float> rotacion = {};
    std::optional<eng::Size> caja = {};  // a label's box; an edit box's or a colour layer's size
    std::optional<eng::TextHAlignment> alineacion = {};
    std::optional<eng::TextVAlignment> vertical = {};
    std::optional<eng::Color3B> color = {};  // a label's or a colour layer's
    std::optional<int> maximo = {};          // an edit box's length
    std::optional<int> tipoCampo = {};       // an edit box's kind: 1 password, 2 e-mail, else plain
    bool dentro = false;
};

// Row makers for the common shapes.
Elemento imagen(const std::string& nombre, eng::Vec2 pos, float rotacion = 0);
Elemento texto(const std::string& texto, eng::Vec2 pos, const char* fuente, float tamano, eng::Size caja = {},
               eng::TextHAlignment alineacion = eng::TextHAlignment::Center,
               eng::TextVAlignment vertical = eng::TextVAlignment::Top,
               eng::Color3B color = eng::Color3B::white());
// A button's caption: bold, white, no box, the only child of the button before it.
Elemento rotulo(const std::string& texto, eng::Vec2 pos, float tamano);
// An input box by its placeholder, with its size, length and kind.
Elemento campo(const std::string& placeholder, eng::Vec2 pos, eng::Size tam, int maximo, int tipo);
// A white colour layer, by its lower-left corner and size.
Elemento capaBlanca(eng::Vec2 esquina, eng::Size tam);

// One field of one row that is not as the table says.
struct Diferencia {
    size_t fila = 0;  // from 1, in the table's order
    std::string nombre;
    std::string campo;  // "node", "position", "z", "font", "size", "rotation", "box", ...
    std::string esperado;
    std::string real;
};

std::vector<Diferencia> diferenciasTabla(const eng::Node* raiz, const std::vector<Elemento>& filas);
std::vector<Diferencia> diferenciasHijos(const eng::Node* raiz, const std::vector<Elemento>& filas);
// The differences as one table: row, element, field, expected, actual.
std::string textoDiferencias(const std::vector<Diferencia>& diferencias);
// One assertion each: a failure prints the table of differences and the tree under `raiz`.
void comprobarTabla(const eng::Node* raiz, const std::vector<Elemento>& filas,
                    std::source_location donde = std::source_location::current());
void comprobarHijos(const eng::Node* raiz, const std::vector<Elemento>& filas,
                    std::source_location donde = std::source_location::current());

}  // namespace test
