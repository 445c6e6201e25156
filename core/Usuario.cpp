// The user bean: account setters and the found-user lists.
#include "core/Usuario.h"

#include "core/CamposJson.h"

namespace {
// Names the three found-user lists of a reply. Each count and each reader passes one of these
// names on, and all readers meet in leerAmigo, so an entry is parsed in a single place. The
// setters serve the request side and write into the same bean's document.
constexpr const char* AMIGOS = "listaAmigosEncontrados";
constexpr const char* ENEMIGOS = "listaEnemigosEncontrados";
constexpr const char* USUARIOS = "listaUsuariosEncontrados";
}  // namespace

// A null text is sent as an empty one, here and in the three setters below.
void Usuario::setNombre(const char* nombre) { anadirTexto("nombre", nombre ? nombre : ""); }
void Usuario::setPass(const char* pass) { anadirTexto("pass", pass ? pass : ""); }
void Usuario::setMail(const char* mail) { anadirTexto("mail", mail ? mail : ""); }
void Usuario::setOs(const char* os) { anadirTexto("os", os ? os : ""); }

int Usuario::countListaAmigosEncontrados() const { return contarLista(AMIGOS); }
int Usuario::countListaEnemigosEncontrados() const { return contarLista(ENEMIGOS); }
int Usuario::countListaUsuariosEncontrados() const { return contarLista(USUARIOS); }

// The friends list is the only one read with its "idFB"; the other two pass false.
Amigo* Usuario::getListaAmigosEncontrados(int row) const { return leerAmigo(AMIGOS, row, true); }
Amigo* Usuario::getListaEnemigosEncontrados(int row) const { return leerAmigo(ENEMIGOS, row, false); }
Amigo* Usuario::getListaUsuariosEncontrados(int row) const { return leerAmigo(USUARIOS, row, false); }

Amigo* Usuario::leerAmigo(const char* lista, int row, bool conFacebook) const {
    using CamposJson::miembro;
    const rapidjson::Value& u = elementoLista(lista, row);
    // An id that can't be read becomes 0, so callers can tell an empty entry by it.
    return new Amigo(CamposJson::numeroTexto(miembro(u, "idUsuario"), 0), CamposJson::texto(miembro(u, "nombre")),
                     conFacebook ? CamposJson::texto(miembro(u, "idFB")) : std::string());
}
