// Readers of the JSON body of a request a screen posted, and the check of a whole body member by member, in
// order, with a readable difference.
#pragma once

#include <concepts>
#include <cstdint>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScriptedHttp.h"

namespace test {

// The names of the body's members, in order.
std::vector<std::string> miembros(const ScriptedHttp::Request& r);
// An integer member of the body; -1 when there is none.
int entero(const ScriptedHttp::Request& r, const char* miembro);
// A text member of the body; "" when there is none.
std::string texto(const ScriptedHttp::Request& r, const char* miembro);
// The requests whose "accion" is this one, in the order sent.
std::vector<ScriptedHttp::Request> deAccion(const ScriptedHttp& http, const char* accion);

// An expected member value: a text or an integer.
class Valor {
public:
    Valor(const char* texto) : texto_(texto), esTexto_(true) {}
    Valor(std::string texto) : texto_(std::move(texto)), esTexto_(true) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Valor(I numero) : numero_(static_cast<int64_t>(numero)) {}

    bool esTexto() const { return esTexto_; }
    const std::string& comoTexto() const { return texto_; }
    int64_t comoEntero() const { return numero_; }
    // As JSON writes it: "texto" or 7.
    std::string mostrar() const;

private:
    std::string texto_;
    int64_t numero_ = 0;
    bool esTexto_ = false;
};

using Cuerpo = std::vector<std::pair<std::string, Valor>>;

// Where the body differs from the expected members (names in order, and values), as a table of members; ""
// when it is the same.
std::string diferenciasCuerpo(const ScriptedHttp::Request& r, const Cuerpo& esperado);
// One assertion: the body has exactly these members, in this order, with these values.
void esperarCuerpo(const ScriptedHttp::Request& r, const Cuerpo& esperado,
                   std::source_location donde = std::source_location::current());

}  // namespace test
