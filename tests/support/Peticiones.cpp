// Request body readers and the member-by-member check.
#include "tests/support/Peticiones.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace test {

namespace {

// Reads the members of a posted JSON body and compares a whole body with an expected list,
// position by position. The readers parse the body afresh on each call, so they share no state.
// diferenciasCuerpo sets both sides, written as JSON, in a table and gives an empty text when they
// agree; esperarCuerpo turns any other result into a test failure at the caller's line.
std::string comoJson(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// The type has to match as well as the value: the text "7" does not equal the integer 7, and
// neither does 7.0, which is parsed as a double.
bool igual(const rapidjson::Value& real, const Valor& esperado) {
    if (esperado.esTexto())
        return real.IsString() && std::string(real.GetString(), real.GetStringLength()) == esperado.comoTexto();
    return real.IsInt64() && real.GetInt64() == esperado.comoEntero();
}

std::string columna(std::string s, size_t ancho) {
    if (s.size() < ancho) s.append(ancho - s.size(), ' ');
    return s;
}

}  // namespace

std::vector<std::string> miembros(const ScriptedHttp::Request& r) {
    std::vector<std::string> nombres;
    const rapidjson::Document d = r.json();
    if (!d.HasParseError() && d.IsObject())
        for (const auto& m : d.GetObject()) nombres.emplace_back(m.name.GetString(), m.name.GetStringLength());
    return nombres;
}

int entero(const ScriptedHttp::Request& r, const char* miembro) {
    const rapidjson::Document d = r.json();
    // A member that is missing, not an integer or too large for int ends in the same -1 as a body
    // that is no object.
    if (d.HasParseError() || !d.IsObject()) return -1;
    const auto it = d.FindMember(miembro);
    return it != d.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : -1;
}

std::string texto(const ScriptedHttp::Request& r, const char* miembro) {
    return r.text(miembro);
}

std::vector<ScriptedHttp::Request> deAccion(const ScriptedHttp& http, const char* accion) {
    std::vector<ScriptedHttp::Request> out;
    for (const auto& r : http.requests())
        if (r.text("accion") == accion) out.push_back(r);
    return out;
}

std::string Valor::mostrar() const {
    if (!esTexto_) return std::to_string(numero_);
    // The value only refers to the characters of texto_, which outlive it. Going through the JSON
    // writer escapes quotes just as in the actual column.
    rapidjson::Value v(texto_.data(), static_cast<rapidjson::SizeType>(texto_.size()));
    return comoJson(v);
}

std::string diferenciasCuerpo(const ScriptedHttp::Request& r, const Cuerpo& esperado) {
    const rapidjson::Document d = r.json();
    if (d.HasParseError() || !d.IsObject()) return "the body is no JSON object: " + r.body + "\n";

    std::vector<std::pair<std::string, std::string>> filas;  // expected, actual
    bool distinto = false;
    std::vector<bool> marcas;
    const size_t reales = d.MemberCount();
    auto it = d.MemberBegin();
    // Runs to the longer of the two lists, so a missing or surplus member gets a row too: with 2
    // expected and 3 real members, row 3 sets "(none)" against the real one and is marked.
    for (size_t i = 0; i < std::max(esperado.size(), reales); ++i) {
        std::string e = i < esperado.size() ? esperado[i].first + ": " + esperado[i].second.mostrar() : "(none)";
        std::string a = "(none)";
        bool bien = false;
        if (i < reales) {
            const std::string nombre(it->name.GetString(), it->name.GetStringLength());
            a = nombre + ": " + comoJson(it->value);
            // Names are compared at the same position, so the right members in another order still
            // differ.
            bien = i < esperado.size() && nombre == esperado[i].first && igual(it->value, esperado[i].second);
            ++it;
        }
        distinto |= !bien;
        marcas.push_back(!bien);
        filas.emplace_back(std::move(e), std::move(a));
    }
    if (!distinto) return "";

    // The length of the heading "expected", the least width that column can have.
    size_t ancho = 8;
    for (const auto& f : filas) ancho = std::max(ancho, f.first.size());
    std::string out = "the body of request " + std::to_string(r.index) + " differs, member by member:\n";
    // The 6 matches the rows below: a number padded to 4 and two spaces.
    out += columna("#", 6) + columna("expected", ancho + 2) + "actual\n";
    for (size_t i = 0; i < filas.size(); ++i) {
        out += columna(std::to_string(i + 1), 4) + "  " + columna(filas[i].first, ancho + 2) + filas[i].second;
        out += marcas[i] ? "   <- differs\n" : "\n";
    }
    return out + "body: " + r.body + "\n";
}

void esperarCuerpo(const ScriptedHttp::Request& r, const Cuerpo& esperado, std::source_location donde) {
    const std::string diferencias = diferenciasCuerpo(r, esperado);
    if (!diferencias.empty()) ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << diferencias;
}

}  // namespace test
