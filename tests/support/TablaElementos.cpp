// The element table check.
#include "tests/support/TablaElementos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "tests/support/Harness.h"

namespace test {

namespace {

constexpr float kTolerancia = 0.5f;

// What a node shows: its picture or its text ("" for other nodes).
std::string muestra(const eng::Node* n) {
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) return s->imageName();
    if (auto* b = dynamic_cast<const eng::Button*>(n)) return b->imageName();
    if (auto* l = dynamic_cast<const eng::Label*>(n)) return l->getString();
    return "";
}

// In the order drawn: children below z 0, the node, then the others.
void enOrdenDeDibujo(const eng::Node* n, std::vector<const eng::Node*>& out) {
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
        const size_t n = usados[fila.imagenOTexto]++;
        const eng::Node* nodo = nullptr;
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
        const eng::Vec2 pos =
            nodo->getParent() ? nodo->getParent()->convertToWorldSpace(nodo->getPosition()) : nodo->getPosition();
        if (std::fabs(pos.x - fila.pos.x) > kTolerancia || std::fabs(pos.y - fila.pos.y) > kTolerancia)
            diferencia("position", punto(fila.pos), punto(pos));
        if (fila.z && *fila.z != nodo->getLocalZOrder())
            diferencia("z", std::to_string(*fila.z), std::to_string(nodo->getLocalZOrder()));
        const auto* label = dynamic_cast<const eng::Label*>(nodo);
        if (!fila.fuente.empty() && (!label || label->getFontFile() != fila.fuente))
            diferencia("font", fila.fuente, label ? label->getFontFile() : "(not a label)");
        if (fila.tamano > 0 && (!label || label->getFontSize() != fila.tamano))
            diferencia("size", numero(fila.tamano), label ? numero(label->getFontSize()) : "(not a label)");
    }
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

void comprobarTabla(const eng::Node* raiz, const std::vector<Elemento>& filas, std::source_location donde) {
    const auto diferencias = diferenciasTabla(raiz, filas);
    if (diferencias.empty()) return;
    ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
        << "the element table differs in " << diferencias.size() << " field(s):\n"
        << textoDiferencias(diferencias) << "---- the tree checked ----\n"
        << Harness::dumpTree(raiz);
}

}  // namespace test
