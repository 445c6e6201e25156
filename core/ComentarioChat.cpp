// The chat bean: counting the lines of a reply and copying one line into a bean of its own.
#include "core/ComentarioChat.h"

#include "core/CamposJson.h"

namespace {
constexpr const char* COMENTARIOS = "listaComentarios";
constexpr const char* COMENTARIOS_MULTI = "listaComentariosMulti";
}  // namespace

bool ComentarioChat::esMulti() const { return !CamposJson::tieneMiembro(documento_, COMENTARIOS); }

int ComentarioChat::countListaComentarios() const { return contarLista(esMulti() ? COMENTARIOS_MULTI : COMENTARIOS); }

ComentarioChat* ComentarioChat::getListaComentarios(int row) const {
    using CamposJson::miembro;
    auto* linea = new ComentarioChat();
    const bool multi = esMulti();
    const rapidjson::Value& c = elementoLista(multi ? COMENTARIOS_MULTI : COMENTARIOS, row);
    auto copiarTexto = [&](const char* nombre) {
        const rapidjson::Value* v = miembro(c, nombre);
        if (v && v->IsString()) linea->anadirTexto(nombre, CamposJson::texto(v));
    };
    // Digit texts, and JSON integers as some servers send them, read as getIdUsuario reads them.
    auto copiarNumero = [&](const char* nombre) {
        const rapidjson::Value* v = miembro(c, nombre);
        if (CamposJson::esNumeroOTexto(v)) linea->anadirEntero(nombre, CamposJson::numeroOTexto(v, 0));
    };
    if (!multi) {
        copiarTexto("idChat");
        copiarNumero("idUsuario");
        copiarNumero("idAmigo");
        linea->anadirTexto("texto", CamposJson::texto(miembro(c, "texto")));
        copiarTexto("fecha");
    } else {
        copiarTexto("idChat");
        copiarTexto("jugador");
        copiarTexto("texto");
        copiarTexto("fecha");
        if (const rapidjson::Value* otro = miembro(c, "esMensajeOtro")) linea->anadirEntero("esMio", otro->IsTrue() ? 0 : 1);
    }
    return linea;
}

std::string ComentarioChat::getIdChat() const { return getTexto("idChat"); }
