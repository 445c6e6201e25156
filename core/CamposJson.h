// Type-checked reading of server JSON, shared by every bean: members found by exact name (the first occurrence),
// null or a member of another type read as absent, numeric text, bounded parsing, and compact unescaped writing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace CamposJson {

using Valor = rapidjson::Value;

// Deeper documents than this are refused by `analizar` (replies are five levels deep).
constexpr unsigned PROFUNDIDAD_MAXIMA = 64;

// Parses strict JSON up to the first NUL byte into `documento`. On failure the document keeps what it held.
bool analizar(rapidjson::Document& documento, const char* texto);
// The value as compact JSON: UTF-8 unchanged, only the quotation mark, backslash and control characters escaped.
std::string escribir(const Valor& valor);
// Reads the text as `analizar` would, without keeping a document: true when it parses and its root object's
// first member of that name is a text, which goes to `valor`.
bool leerTextoRaiz(const char* texto, const char* nombre, std::string& valor);
// The first member of that name takes the text `valor` where it stands, or the text is appended as a new member;
// nothing when the document is no object.
void ponerTexto(rapidjson::Document& documento, const char* nombre, std::string_view valor);

// The first member of that exact name; null when absent, when its value is null, or when `objeto` is no object.
const Valor* miembro(const Valor& objeto, const char* nombre);
// Whether the object has a member of that name at all (null included).
bool tieneMiembro(const Valor& objeto, const char* nombre);

// Text of a JSON string (the whole string, NUL bytes included); `siFalta` for anything else.
std::string texto(const Valor* valor, const char* siFalta = "");
// A JSON integer that fits in 32 bits; `siFalta` for anything else.
int32_t numero(const Valor* valor, int32_t siFalta);
// A JSON string read as a decimal integer from its leading characters; `siFalta` for anything else.
int32_t numeroTexto(const Valor* valor, int32_t siFalta);
// A 32-bit JSON integer unchanged, a JSON string as numeric text; `siFalta` for anything else.
int32_t numeroOTexto(const Valor* valor, int32_t siFalta);
// Whether the value is one that numeroOTexto reads (a 32-bit JSON integer or a JSON string).
bool esNumeroOTexto(const Valor* valor);
// The same in 64 bits.
int64_t numeroOTexto64(const Valor* valor, int64_t siFalta);

// Leading white space, an optional sign, then decimal digits up to the first other character; no digits gives 0.
// The result saturates at the given bounds.
int64_t leerEntero(const char* texto, size_t longitud, int64_t minimo, int64_t maximo);
// The same over a whole text (a stored setting, say), within 64 bits unless narrower bounds are given.
inline int64_t leerEntero(std::string_view texto, int64_t minimo = std::numeric_limits<int64_t>::min(),
                          int64_t maximo = std::numeric_limits<int64_t>::max()) {
    return leerEntero(texto.data(), texto.size(), minimo, maximo);
}

// A fixed set of member names, looked up in one pass over an object: for each name, the value of its first
// occurrence, or null when absent. Readers of objects with many members use it instead of one search per name.
class TablaMiembros {
public:
    TablaMiembros(std::initializer_list<const char*> nombres);
    size_t size() const { return nombres_.size(); }
    // One entry per name, in the table's order; a value of JSON null is kept (readers take it as absent).
    template <size_t N>
    void recoger(const Valor& objeto, std::array<const Valor*, N>& valores) const {
        if (N != size()) std::abort();  // the table and its index enum disagree
        recoger(objeto, valores.data());
    }

private:
    void recoger(const Valor& objeto, const Valor** valores) const;

    static constexpr size_t LONGITUD_MAXIMA = 32;
    std::vector<std::string_view> nombres_;
    std::array<std::vector<uint8_t>, LONGITUD_MAXIMA + 1> porLongitud_;  // indices of the names of each length
};

// The member's array, or null when it is absent or no array.
const Valor* lista(const Valor& objeto, const char* nombre);
// The value itself when it is an array, else null.
const Valor* lista(const Valor* valor);
// Elements of that list; 0 when absent, null or no array.
int contar(const Valor& objeto, const char* nombre);
// Element `fila` of that list; a null value when the list is missing or the row lies outside it.
const Valor& elemento(const Valor& objeto, const char* nombre, int fila);

}  // namespace CamposJson
