// The string table and the text utilities.
#include "core/UtilidadesTexto.h"

#include <cstdint>
#include <exception>

#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Value.h"

namespace Utilidades {

namespace {

constexpr const char* FICHERO_IDIOMA = "idiomas/string_es.plist";

struct Estado {
    // An empty map stands for "not loaded yet"; there is no separate flag, so obtenerCadenaIdioma
    // tests the map itself.
    eng::ValueMap diccionario;
};

Estado& estado() {
    // Built on the first call, so the state exists whichever static initialiser or lookup asks for
    // it first.
    static Estado e;
    return e;
}

// Registered during static initialisation. The hook swaps in an empty table, so the first lookup
// after a reset reads the file again.
const bool kResetRegistrado = eng::addResetHook([] { estado() = Estado{}; });

void cargarDiccionario() {
    eng::Value tabla = eng::plist::parseFile(FICHERO_IDIOMA);
    // Anything but a map leaves the table empty, which makes the next lookup try again.
    if (tabla.type() != eng::Value::Type::Map) return;
    estado().diccionario = tabla.asMap();
}

}  // namespace

std::string obtenerCadenaIdioma(const std::string& clave) {
    try {
        if (estado().diccionario.empty()) cargarDiccionario();
        const auto& diccionario = estado().diccionario;
        const auto it = diccionario.find(clave);
        if (it == diccionario.end()) return clave;
        std::string texto = it->second.asString();
        // An empty text counts as missing, so a label shows its key rather than nothing.
        return texto.empty() ? clave : texto;
    } catch (const std::exception&) {
        // An exception thrown while loading or converting ends as the key too, so callers need no
        // handler for it.
        return clave;
    }
}

std::string obtenerCadenaIdioma(const char* clave) {
    return clave ? obtenerCadenaIdioma(std::string(clave)) : std::string();
}

std::string& trim(std::string& texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos) {
        texto.clear();
        return texto;
    }
    // The tail goes first, while inicio still points at the right character: " ab " becomes " ab",
    // then "ab". A character other than a space exists here, so the search can't fail.
    texto.erase(texto.find_last_not_of(' ') + 1);
    texto.erase(0, inicio);
    return texto;
}

std::string trim(std::string&& texto) {
    // Inside the function the named parameter is an lvalue, so this picks the in-place overload
    // and not itself.
    trim(texto);
    return texto;
}

std::vector<std::string> split(const std::string& texto, const std::string& separador, bool conVacios) {
    // Needed for the loop to end: an empty separator is found at inicio itself, which would then
    // never advance.
    if (separador.empty()) return {texto};
    std::vector<std::string> piezas;
    size_t inicio = 0;
    while (true) {
        const size_t encontrado = texto.find(separador, inicio);
        const bool ultima = encontrado == std::string::npos;
        std::string pieza = texto.substr(inicio, ultima ? std::string::npos : encontrado - inicio);
        // "a,,b" split at "," gives "a", "", "b" with conVacios and "a", "b" without. An empty
        // text gives one empty piece or none at all.
        if (!pieza.empty() || conVacios) piezas.push_back(std::move(pieza));
        if (ultima) return piezas;
        inicio = encontrado + separador.size();
    }
}

std::string ponerFecha(int dias, int horas, int minutos) {
    const auto T = [](const char* clave) { return obtenerCadenaIdioma(clave); };
    const auto cantidad = [](int n, const std::string& unidad) { return std::to_string(n) + " " + unidad; };
    if (dias > 0) {
        if (horas > 0) return cantidad(dias, T("dias")) + " " + T("y") + " " + cantidad(horas, T("horas"));
        return cantidad(dias, T("dias"));
    }
    // The test for exactly 0 days sends a negative count past every branch to the last text.
    if (dias == 0 && horas > 0) {
        if (minutos > 0) return cantidad(horas, T("horas")) + " " + T("y") + " " + cantidad(minutos, T("minutos"));
        return cantidad(horas, T("horas"));
    }
    if (dias == 0 && minutos > 0) return cantidad(minutos, T("minutos")) + " ";
    return T("menos_de_un_minuto");
}

std::string formatearNumero(int n) {
    // The digits of the magnitude are grouped, the sign stays in front of them.
    const int64_t valor = n;
    // Negated in 64 bits because the magnitude of the lowest int, 2147483648, doesn't fit in an
    // int.
    const std::string digitos = std::to_string(valor < 0 ? -valor : valor);
    std::string texto = valor < 0 ? "-" : "";
    for (size_t i = 0; i < digitos.size(); ++i) {
        // A dot goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // (6 left) and i = 4 (3 left). The i > 0 test keeps 123 from starting with a dot.
        if (i > 0 && (digitos.size() - i) % 3 == 0) texto += '.';
        texto += digitos[i];
    }
    return texto;
}

bool isValidEmailAddress(const std::string& mail) {
    if (mail.empty()) return false;
    const char primero = mail[0];
    if (!((primero >= 'A' && primero <= 'Z') || (primero >= 'a' && primero <= 'z'))) return false;
    const size_t arroba = mail.rfind('@');
    const size_t punto = mail.rfind('.');
    if (arroba == std::string::npos || punto == std::string::npos) return false;
    return punto > arroba && punto != mail.size() - 1;
}

bool isValidEmailAddress(const char* mail) {
    return mail && isValidEmailAddress(std::string(mail));
}

void irPantallaNotificacion(const std::string& idPartida) {
    if (!Pantallas::ir(idPartida.empty() ? Pantallas::principal() : Pantallas::partida(idPartida)))
        eng::log("irPantallaNotificacion: no hay pantalla que abrir");
}

void trackGoogleAnalytics(const std::string& evento) {
    PuentePlataforma::enviarMensaje("trackGoogleAnalytics", eng::ValueMap{{"myId", evento}});
}

}  // namespace Utilidades
