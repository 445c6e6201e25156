// The element table check.
#include "tests/support/TablaElementos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"
#include "tests/support/Harness.h"

namespace test {

namespace {

// Compares a tree of nodes with a table of expected rows and reports what differs in one failure.
// diferenciasTabla flattens the tree in draw order and looks a row's node up by what it shows,
// while diferenciasHijos walks the root's children in step with the rows. Both hand the node found
// to compararCampos, which passes mismatches to a callback that stamps them with the row's number
// and name. informar turns the collected list into a single test failure, and the makers at the
// end build rows with the fields their shape needs.
constexpr float kTolerancia = 0.5f;

// What a node shows: its picture, its text or its placeholder ("" for other nodes).
std::string muestra(const eng::Node* n) {
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) return s->imageName();
    if (auto* b = dynamic_cast<const eng::Button*>(n)) return b->imageName();
    if (auto* l = dynamic_cast<const eng::Label*>(n)) return l->getString();
    if (auto* e = dynamic_cast<const eng::EditBox*>(n)) return e->getPlaceHolder();
    // Plain nodes end here along with colour layers, so rows with an empty name count them too.
    return "";
}

// In the order drawn: children below z 0, the node, then the others.
void enOrdenDeDibujo(const eng::Node* n, std::vector<const eng::Node*>& out) {
    // The split below stops at the first child whose z is not negative, so the children must be
    // sorted first. With children of z -1, 0 and 2 the result is the subtree of -1, the node, then
    // the subtrees of 0 and 2.
    n->sortAllChildren();
    const auto& hijos = n->getChildren();
    size_t i = 0;
    for (; i < hijos.size() && hijos.at(i)->getLocalZOrder() < 0; ++i) enOrdenDeDibujo(hijos.at(i), out);
    out.push_back(n);
    for (; i < hijos.size(); ++i) enOrdenDeDibujo(hijos.at(i), out);
}

std::string numero(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}

std::string punto(eng::Vec2 p) {
    return "(" + numero(p.x) + ", " + numero(p.y) + ")";
}

std::string tamano(eng::Size t) {
    return numero(t.width) + " x " + numero(t.height);
}

std::string color(eng::Color3B c) {
    return "#" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Every field of the row that the node does not match, but its place.
void compararCampos(const eng::Node* nodo, const Elemento& fila,
                    const std::function<void(std::string, std::string, std::string)>& diferencia) {
    if (fila.z && *fila.z != nodo->getLocalZOrder())
        diferencia("z", std::to_string(*fila.z), std::to_string(nodo->getLocalZOrder()));
    if (fila.rotacion && *fila.rotacion != nodo->getRotation())
        diferencia("rotation", numero(*fila.rotacion), numero(nodo->getRotation()));
    // A null cast counts as a mismatch when the row asks for that kind's field, so a row matched
    // to the wrong kind of node is reported and nothing is read through the null pointer.
    const auto* label = dynamic_cast<const eng::Label*>(nodo);
    const auto* caja = dynamic_cast<const eng::EditBox*>(nodo);
    const auto* capa = dynamic_cast<const eng::LayerColor*>(nodo);
    const std::string noLabel = "(not a label)";
    if (!fila.fuente.empty() && (!label || label->getFontFile() != fila.fuente))
        diferencia("font", fila.fuente, label ? label->getFontFile() : noLabel);
    if (fila.tamano > 0 && (!label || label->getFontSize() != fila.tamano))
        diferencia("size", numero(fila.tamano), label ? numero(label->getFontSize()) : noLabel);
    if (fila.caja) {
        // A label is compared by getDimensions, other nodes by getContentSize. texto fills this
        // field even when its caller gives no box, so such a row expects the default Size.
        const eng::Size real = label ? label->getDimensions() : nodo->getContentSize();
        if (real != *fila.caja) diferencia("box", tamano(*fila.caja), tamano(real));
    }
    if (fila.alineacion && (!label || label->getHorizontalAlignment() != *fila.alineacion))
        diferencia("alignment", std::to_string(static_cast<int>(*fila.alineacion)),
                   label ? std::to_string(static_cast<int>(label->getHorizontalAlignment())) : noLabel);
    if (fila.vertical && (!label || label->getVerticalAlignment() != *fila.vertical))
        diferencia("vertical", std::to_string(static_cast<int>(*fila.vertical)),
                   label ? std::to_string(static_cast<int>(label->getVerticalAlignment())) : noLabel);
    if (fila.color && nodo->getColor() != *fila.color)
        diferencia("colour", color(*fila.color), color(nodo->getColor()));
    if (capa && fila.color && capa->getOpacity() != 255)
        diferencia("opacity", "255", std::to_string(capa->getOpacity()));
    const std::string noCaja = "(not an edit box)";
    if (fila.maximo && (!caja || caja->getMaxLength() != *fila.maximo))
        diferencia("length", std::to_string(*fila.maximo), caja ? std::to_string(caja->getMaxLength()) : noCaja);
    if (fila.tipoCampo) {
        // The password flag is tested before the e-mail mode, so a box with both counts as 1. A
        // node that is no edit box gets -1, which cannot equal an expected 0, 1 or 2.
        const int real = !caja                                                           ? -1
                         : caja->getInputFlag() == eng::EditBox::InputFlag::Password     ? 1
                         : caja->getInputMode() == eng::EditBox::InputMode::EmailAddress ? 2
                                                                                         : 0;
        const int esperado = *fila.tipoCampo == 1 || *fila.tipoCampo == 2 ? *fila.tipoCampo : 0;
        if (real != esperado) diferencia("kind", std::to_string(esperado), caja ? std::to_string(real) : noCaja);
    }
    // Checked for sprites whatever the row gives: a width of zero is reported as a picture that is
    // missing.
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(nodo); sprite && sprite->getContentSize().width <= 0)
        diferencia("picture", "in the pack", "empty");
}

// Each axis is compared by itself and the limit is included: 10 against 10.5 passes, 10 against
// 10.6 is far.
bool lejos(eng::Vec2 a, eng::Vec2 b) {
    return std::fabs(a.x - b.x) > kTolerancia || std::fabs(a.y - b.y) > kTolerancia;
}

std::string columna(std::string s, size_t ancho) {
    if (s.size() < ancho) s.append(ancho - s.size(), ' ');
    return s;
}

}  // namespace

std::vector<Diferencia> diferenciasTabla(const eng::Node* raiz, const std::vector<Elemento>& filas) {
    std::vector<const eng::Node*> nodos;
    if (raiz) enOrdenDeDibujo(raiz, nodos);
    std::map<std::string, size_t> usados;  // rows of each name seen so far
    std::vector<Diferencia> out;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Elemento& fila = filas[i];
        auto diferencia = [&](std::string campo, std::string esperado, std::string real) {
            out.push_back({i + 1, fila.imagenOTexto, std::move(campo), std::move(esperado), std::move(real)});
        };
        // n is how many earlier rows had this name, so the third row of a name has n = 2. A row
        // that finds no node uses up its turn too.
        const size_t n = usados[fila.imagenOTexto]++;
        const eng::Node* nodo = nullptr;
        // Rises only for nodes that show the name, since the left side of the && is tested first.
        // For n = 2 the loop passes two matches and stops at the third; if it runs out, this is
        // how many there were.
        size_t vistos = 0;
        for (const eng::Node* candidato : nodos)
            if (muestra(candidato) == fila.imagenOTexto && vistos++ == n) {
                nodo = candidato;
                break;
            }
        if (!nodo) {
            diferencia("node", n ? "node " + std::to_string(n + 1) + " showing it" : "a node showing it",
                       std::to_string(vistos) + " found");
            continue;
        }
        // A node's position is in its parent's space, so the parent converts it; a root without a
        // parent keeps its own.
        const eng::Vec2 pos =
            nodo->getParent() ? nodo->getParent()->convertToWorldSpace(nodo->getPosition()) : nodo->getPosition();
        if (lejos(pos, fila.pos)) diferencia("position", punto(fila.pos), punto(pos));
        compararCampos(nodo, fila, diferencia);
    }
    return out;
}

std::vector<Diferencia> diferenciasHijos(const eng::Node* raiz, const std::vector<Elemento>& filas) {
    std::vector<Diferencia> out;
    if (!raiz) return {{0, "", "node", "a root", "null"}};
    const auto& hijos = raiz->getChildren();
    size_t siguiente = 0;
    // The last direct child taken. Rows marked dentro leave it alone, so two in a row look at the
    // same child, and one at the start of the table finds nothing.
    const eng::Node* anterior = nullptr;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Elemento& fila = filas[i];
        auto diferencia = [&](std::string campo, std::string esperado, std::string real) {
            out.push_back({i + 1, fila.imagenOTexto, std::move(campo), std::move(esperado), std::move(real)});
        };
        const eng::Node* nodo = nullptr;
        if (fila.dentro) {
            if (anterior && anterior->getChildren().size() == 1) nodo = anterior->getChildren().front();
        } else if (siguiente < hijos.size()) {
            nodo = anterior = hijos.at(siguiente++);
        }
        if (!nodo) {
            diferencia("node", fila.dentro ? "the only child of the row before" : "a child",
                       fila.dentro ? "none or several" : "no child left");
            continue;
        }
        // The node was picked by its place, not by what it shows, so a wrong picture or text is
        // one more difference and the other fields are still compared.
        if (muestra(nodo) != fila.imagenOTexto) diferencia("shows", fila.imagenOTexto, muestra(nodo));
        if (lejos(nodo->getPosition(), fila.pos))
            diferencia("position", punto(fila.pos), punto(nodo->getPosition()));
        compararCampos(nodo, fila, diferencia);
    }
    // Children left over give one difference, numbered after the last row: three plain rows
    // against five children report row 4 with 2 more.
    if (siguiente < hijos.size())
        out.push_back({filas.size() + 1, muestra(hijos.at(siguiente)), "node", "no child more",
                       std::to_string(hijos.size() - siguiente) + " more"});
    return out;
}

std::string textoDiferencias(const std::vector<Diferencia>& diferencias) {
    std::vector<std::vector<std::string>> filas{{"row", "element", "field", "expected", "actual"}};
    for (const Diferencia& d : diferencias)
        filas.push_back({std::to_string(d.fila), "\"" + d.nombre + "\"", d.campo, d.esperado, d.real});
    std::vector<size_t> anchos(5, 0);
    for (const auto& f : filas)
        for (size_t c = 0; c < f.size(); ++c) anchos[c] = std::max(anchos[c], f[c].size());
    std::string out;
    for (const auto& f : filas) {
        std::string linea;
        for (size_t c = 0; c < f.size(); ++c) linea += c + 1 < f.size() ? columna(f[c], anchos[c] + 2) : f[c];
        out += linea + "\n";
    }
    return out;
}

namespace {

void informar(const std::vector<Diferencia>& diferencias, const eng::Node* raiz, std::source_location donde) {
    if (diferencias.empty()) return;
    // The failure is placed at donde, by default the line that called the check, and is not fatal,
    // so the test goes on.
    ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
        << "the element table differs in " << diferencias.size() << " field(s):\n"
        << textoDiferencias(diferencias) << "---- the tree checked ----\n"
        << Harness::dumpTree(raiz);
}

}  // namespace

void comprobarTabla(const eng::Node* raiz, const std::vector<Elemento>& filas, std::source_location donde) {
    informar(diferenciasTabla(raiz, filas), raiz, donde);
}

void comprobarHijos(const eng::Node* raiz, const std::vector<Elemento>& filas, std::source_location donde) {
    informar(diferenciasHijos(raiz, filas), raiz, donde);
}

// Rotation is set even when left at 0, so a picture that should be upright is checked for it.
Elemento imagen(const std::string& nombre, eng::Vec2 pos, float rotacion) {
    Elemento e{nombre, pos};
    e.rotacion = rotacion;
    return e;
}

Elemento texto(const std::string& texto, eng::Vec2 pos, const char* fuente, float tamano, eng::Size caja,
               eng::TextHAlignment alineacion, eng::TextVAlignment vertical, eng::Color3B color) {
    // The empty braces leave z unchecked. fuente becomes a std::string, so it must not be null; an
    // empty one skips the font.
    Elemento e{texto, pos, {}, fuente, tamano};
    e.caja = caja;
    e.alineacion = alineacion;
    e.vertical = vertical;
    e.color = color;
    return e;
}

Elemento rotulo(const std::string& texto, eng::Vec2 pos, float tamano) {
    // The parameter hides the function of the same name, hence the qualified call.
    Elemento e = test::texto(texto, pos, "RobotoCondensed-Bold.ttf", tamano);
    e.dentro = true;
    return e;
}

Elemento campo(const std::string& placeholder, eng::Vec2 pos, eng::Size tam, int maximo, int tipo) {
    Elemento e{placeholder, pos};
    e.caja = tam;
    e.maximo = maximo;
    e.tipoCampo = tipo;
    return e;
}

Elemento capaBlanca(eng::Vec2 esquina, eng::Size tam) {
    // The empty name is what muestra gives for a layer, and the colour set below also brings in
    // the check for full opacity.
    Elemento e{"", esquina};
    e.caja = tam;
    e.color = eng::Color3B::white();
    return e;
}

}  // namespace test
