// Type-checked reading of server JSON, bounded parsing and compact writing.
#include "core/CamposJson.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace CamposJson {

namespace {

// Forwards parse events to the document and stops the parse past PROFUNDIDAD_MAXIMA, so that neither a copy nor
// a write of the document (both recursive) can run out of stack.
struct LimiteProfundidad {
    rapidjson::Document& documento;
    unsigned profundidad = 0;

    bool Null() { return documento.Null(); }
    bool Bool(bool b) { return documento.Bool(b); }
    bool Int(int i) { return documento.Int(i); }
    bool Uint(unsigned u) { return documento.Uint(u); }
    bool Int64(int64_t i) { return documento.Int64(i); }
    bool Uint64(uint64_t u) { return documento.Uint64(u); }
    bool Double(double d) { return documento.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copia) { return documento.RawNumber(s, n, copia); }
    bool String(const char* s, rapidjson::SizeType n, bool copia) { return documento.String(s, n, copia); }
    bool Key(const char* s, rapidjson::SizeType n, bool copia) { return documento.Key(s, n, copia); }
    bool StartObject() { return ++profundidad <= PROFUNDIDAD_MAXIMA && documento.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --profundidad;
        return documento.EndObject(n);
    }
    bool StartArray() { return ++profundidad <= PROFUNDIDAD_MAXIMA && documento.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --profundidad;
        return documento.EndArray(n);
    }
};

// Follows a parse to the first member of one name in the root object, keeping nothing else.
struct BuscaTextoRaiz : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BuscaTextoRaiz> {
    std::string_view nombre;
    std::string& valor;
    unsigned profundidad = 0;
    bool siguienteEsElBuscado = false;  // the key just read at the root is the name
    bool visto = false;                 // its value came
    bool esTexto = false;

    BuscaTextoRaiz(std::string_view n, std::string& v) : nombre(n), valor(v) {}

    // Every value: the one after the name is noted.
    bool Default() {
        if (siguienteEsElBuscado) {
            siguienteEsElBuscado = false;
            visto = true;
        }
        return true;
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        if (siguienteEsElBuscado) {
            valor.assign(s, n);
            esTexto = true;
        }
        return Default();
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        siguienteEsElBuscado = profundidad == 1 && !visto && std::string_view(s, n) == nombre;
        return true;
    }
    bool StartObject() {
        Default();
        return ++profundidad <= PROFUNDIDAD_MAXIMA;
    }
    bool EndObject(rapidjson::SizeType) {
        --profundidad;
        return true;
    }
    bool StartArray() {
        Default();
        return ++profundidad <= PROFUNDIDAD_MAXIMA;
    }
    bool EndArray(rapidjson::SizeType) {
        --profundidad;
        return true;
    }
};

const Valor& valorNulo() {
    static const Valor nulo;
    return nulo;
}

}  // namespace

bool analizar(rapidjson::Document& documento, const char* texto) {
    if (!texto) return false;
    bool correcto = false;
    auto generador = [&](rapidjson::Document& destino) {
        rapidjson::Reader lector;
        rapidjson::StringStream entrada(texto);
        LimiteProfundidad limite{destino};
        correcto = !lector.Parse<rapidjson::kParseIterativeFlag>(entrada, limite).IsError();
        return correcto;
    };
    documento.Populate(generador);
    return correcto;
}

std::string escribir(const Valor& valor) {
    rapidjson::StringBuffer salida;
    rapidjson::Writer<rapidjson::StringBuffer> escritor(salida);
    valor.Accept(escritor);
    return std::string(salida.GetString(), salida.GetSize());
}

bool leerTextoRaiz(const char* texto, const char* nombre, std::string& valor) {
    if (!texto || !nombre) return false;
    std::string leido;
    BuscaTextoRaiz busca(nombre, leido);
    rapidjson::Reader lector;
    rapidjson::StringStream entrada(texto);
    if (lector.Parse<rapidjson::kParseIterativeFlag>(entrada, busca).IsError() || !busca.esTexto) return false;
    valor = std::move(leido);
    return true;
}

void ponerTexto(rapidjson::Document& documento, const char* nombre, std::string_view valor) {
    if (!documento.IsObject()) return;
    auto& pool = documento.GetAllocator();
    rapidjson::Value texto(valor.data(), static_cast<rapidjson::SizeType>(valor.size()), pool);
    auto it = documento.FindMember(nombre);
    if (it != documento.MemberEnd())
        it->value = texto;
    else
        documento.AddMember(rapidjson::Value(nombre, pool), texto, pool);
}

const Valor* miembro(const Valor& objeto, const char* nombre) {
    if (!objeto.IsObject()) return nullptr;
    auto it = objeto.FindMember(nombre);
    if (it == objeto.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

bool tieneMiembro(const Valor& objeto, const char* nombre) {
    return objeto.IsObject() && objeto.FindMember(nombre) != objeto.MemberEnd();
}

std::string texto(const Valor* valor, const char* siFalta) {
    if (!valor || !valor->IsString()) return siFalta;
    return std::string(valor->GetString(), valor->GetStringLength());
}

int32_t numero(const Valor* valor, int32_t siFalta) { return valor && valor->IsInt() ? valor->GetInt() : siFalta; }

int32_t numeroTexto(const Valor* valor, int32_t siFalta) {
    if (!valor || !valor->IsString()) return siFalta;
    return static_cast<int32_t>(leerEntero(valor->GetString(), valor->GetStringLength(),
                                           std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
}

int32_t numeroOTexto(const Valor* valor, int32_t siFalta) {
    if (valor && valor->IsInt()) return valor->GetInt();
    return numeroTexto(valor, siFalta);
}

bool esNumeroOTexto(const Valor* valor) { return valor && (valor->IsInt() || valor->IsString()); }

int64_t numeroOTexto64(const Valor* valor, int64_t siFalta) {
    if (valor && valor->IsInt64()) return valor->GetInt64();
    if (!valor || !valor->IsString()) return siFalta;
    return leerEntero(valor->GetString(), valor->GetStringLength(), std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max());
}

int64_t leerEntero(const char* texto, size_t longitud, int64_t minimo, int64_t maximo) {
    size_t i = 0;
    auto espacio = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < longitud && espacio(texto[i])) ++i;
    bool negativo = false;
    if (i < longitud && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    // Accumulated as a negative number, whose range is the wider one.
    int64_t acumulado = 0;
    const int64_t tope = negativo ? minimo : -maximo;
    for (; i < longitud && texto[i] >= '0' && texto[i] <= '9'; ++i) {
        const int digito = texto[i] - '0';
        if (acumulado < (tope + digito) / 10) {
            acumulado = tope;
            break;
        }
        acumulado = acumulado * 10 - digito;
    }
    return negativo ? acumulado : -acumulado;
}

TablaMiembros::TablaMiembros(std::initializer_list<const char*> nombres) {
    for (const char* nombre : nombres) {
        const std::string_view n(nombre);
        if (n.size() > LONGITUD_MAXIMA || nombres_.size() > UINT8_MAX) std::abort();  // a table of this program
        porLongitud_[n.size()].push_back(static_cast<uint8_t>(nombres_.size()));
        nombres_.push_back(n);
    }
}

void TablaMiembros::recoger(const Valor& objeto, const Valor** valores) const {
    std::fill(valores, valores + nombres_.size(), nullptr);
    if (!objeto.IsObject()) return;
    for (const auto& m : objeto.GetObject()) {
        const size_t longitud = m.name.GetStringLength();
        if (longitud > LONGITUD_MAXIMA) continue;
        for (const uint8_t i : porLongitud_[longitud]) {
            if (std::memcmp(m.name.GetString(), nombres_[i].data(), longitud) == 0) {
                if (!valores[i]) valores[i] = &m.value;
                break;
            }
        }
    }
}

const Valor* lista(const Valor& objeto, const char* nombre) { return lista(miembro(objeto, nombre)); }

const Valor* lista(const Valor* valor) { return valor && valor->IsArray() ? valor : nullptr; }

int contar(const Valor& objeto, const char* nombre) {
    const Valor* valores = lista(objeto, nombre);
    return valores ? static_cast<int>(valores->Size()) : 0;
}

const Valor& elemento(const Valor& objeto, const char* nombre, int fila) {
    const Valor* valores = lista(objeto, nombre);
    if (!valores || fila < 0 || static_cast<rapidjson::SizeType>(fila) >= valores->Size()) return valorNulo();
    return (*valores)[static_cast<rapidjson::SizeType>(fila)];
}

}  // namespace CamposJson
