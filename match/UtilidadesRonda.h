// UtilidadesRonda: what the word rounds share: a word as whole letters (a two-byte letter such as ñ is one), the
// case rules of the rounds, where a word is cut in two halves, and the blink of a row of tiles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Pregunta.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace UtilidadesRonda {

// The word's letters in order, each whole; a byte that starts no letter counts as one.
std::vector<std::string> letras(std::string_view palabra);
// The first `cuantas` letters of the word (all of it when shorter).
std::string primerasLetras(std::string_view palabra, size_t cuantas);
// 'a' to 'z' become 'A' to 'Z'; every other byte stays as it is.
std::string mayusculas(std::string texto);
// One letter in lower case: 'A' to 'Z', and the two-byte capitals such as Ñ or Á their small letters.
std::string minuscula(std::string letra);
// The byte where the word is cut in two halves: the last letter boundary at or before half its bytes.
size_t mitad(std::string_view palabra);

// The questions' definitions and words, in question order, in place of what the two lists held.
void leerPreguntas(const eng::RefVector<Pregunta>& preguntas, std::vector<std::string>& definiciones,
                   std::vector<std::string>& palabras);

// `pares` swaps of the positions of two nodes, every node in one swap at most: each of a swap's nodes is drawn
// as rand mod n, again while the node drawn is taken. At most half the nodes are paired.
void intercambiarPares(const std::vector<eng::Node*>& nodos, int pares);

// Each node tints to `color`, back to white, to `color` and to white again, 0.2 s each.
void parpadear(const std::vector<eng::Node*>& nodos, eng::Color3B color);

}  // namespace UtilidadesRonda
