// Letters of the rounds' words, their case, the cut into halves, and the blink of a row of tiles.
#include "match/UtilidadesRonda.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Seams.h"
#include "engine/base/Utf8.h"

namespace UtilidadesRonda {

namespace {

// The bytes of the letter starting at `pos` (a byte that starts none: 1).
size_t largoLetra(std::string_view palabra, size_t pos) {
    const size_t largo = eng::utf8::sequenceLength(palabra, pos);
    // Never returning 0 is what lets the loops below move forward: on a malformed byte they would
    // otherwise stay at the same position for good.
    return largo == 0 ? 1 : largo;
}

}  // namespace

std::vector<std::string> letras(std::string_view palabra) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < palabra.size();) {
        const size_t largo = largoLetra(palabra, pos);
        out.emplace_back(palabra.substr(pos, largo));
        pos += largo;
    }
    return out;
}

std::string primerasLetras(std::string_view palabra, size_t cuantas) {
    size_t pos = 0;
    // `pos` ends as a byte count on a letter boundary: for AÑO and 2 it goes 0, 1, 3, and the
    // result is AÑ.
    for (size_t n = 0; n < cuantas && pos < palabra.size(); ++n) pos += largoLetra(palabra, pos);
    return std::string(palabra.substr(0, pos));
}

std::string mayusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

std::string minuscula(std::string letra) {
    if (letra.size() == 1 && letra[0] >= 'A' && letra[0] <= 'Z') {
        letra[0] = static_cast<char>(letra[0] - 'A' + 'a');
    } else if (letra.size() == 2 && static_cast<unsigned char>(letra[0]) == 0xC3) {
        // U+00C0 to U+00DE (but the multiplication sign U+00D7): the small letter is 0x20 further on.
        const auto segundo = static_cast<unsigned char>(letra[1]);
        // Ñ is C3 91, and 0x91 + 0x20 = 0xB1 gives C3 B1, ñ. The range stops at 0x9E, so ß (0x9F)
        // stays as it is.
        if (segundo >= 0x80 && segundo <= 0x9E && segundo != 0x97) letra[1] = static_cast<char>(segundo + 0x20);
    }
    return letra;
}

size_t mitad(std::string_view palabra) {
    const size_t medio = palabra.size() / 2;
    size_t corte = 0;
    // Walking letter by letter keeps a two-byte letter whole. AÑO has 4 bytes, so medio is 2; the
    // boundaries are 0, 1 and 3, and the cut falls at 1. CASA is cut at 2, while an empty or
    // one-letter word gives 0.
    for (size_t pos = 0; pos <= medio && pos < palabra.size(); pos += largoLetra(palabra, pos)) corte = pos;
    return corte;
}

void leerPreguntas(const eng::RefVector<Pregunta>& preguntas, std::vector<std::string>& definiciones,
                   std::vector<std::string>& palabras) {
    definiciones.clear();
    palabras.clear();
    for (const Pregunta* pregunta : preguntas) {
        definiciones.push_back(pregunta->definicion);
        palabras.push_back(pregunta->palabra);
    }
}

void intercambiarPares(const std::vector<eng::Node*>& nodos, int pares) {
    const int n = static_cast<int>(nodos.size());
    std::vector<bool> tomado(nodos.size(), false);
    // Draws until it meets a free node. It ends because the loop below takes at most 2 * (n / 2)
    // nodes, never more than n.
    auto libre = [&] {
        int i = 0;
        do i = eng::nextRandom() % n;
        while (tomado[static_cast<size_t>(i)]);
        tomado[static_cast<size_t>(i)] = true;
        return nodos[static_cast<size_t>(i)];
    };
    // With 5 nodes and 4 pairs asked for, min(4, 2) makes 2 swaps and one node stays put. With no
    // nodes the loop does not run, so libre never divides by zero.
    for (int par = 0; par < std::min(pares, n / 2); ++par) {
        eng::Node* a = libre();
        eng::Node* b = libre();
        const eng::Vec2 posicion = a->getPosition();
        a->setPosition(b->getPosition());
        b->setPosition(posicion);
    }
}

void parpadear(const std::vector<eng::Node*>& nodos, eng::Color3B color) {
    for (eng::Node* nodo : nodos) {
        // Each node gets a sequence of its own, 0.8 s in all. It ends in white, so a tint the node
        // had before is not restored.
        nodo->runAction(eng::Sequence::create(
            eng::TintTo::create(0.2f, color.r, color.g, color.b), eng::TintTo::create(0.2f, 255, 255, 255),
            eng::TintTo::create(0.2f, color.r, color.g, color.b), eng::TintTo::create(0.2f, 255, 255, 255)));
    }
}

}  // namespace UtilidadesRonda
