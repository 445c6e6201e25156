// The request/reply document: the envelope, the common setters and getters, and serialize/deserialize.
#include "core/BaseBean.h"

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"

namespace {

// Keeps one JSON document that serves both as the outgoing request and as the incoming reply.
// Setters append members to it, and serialize adds the version, device id and token where absent
// before writing it out. deserialize parses a reply into the same document and records whether
// that failed, which getCorrecto and getMensaje check first. BDLocal supplies the stored ids and
// token, and receives the new token a reply may bring.
constexpr const char* ERROR_CONEXION = "ERROR_CONEXION";

// Passing the allocator makes rapidjson copy the characters. Without it the value would point into
// the caller's buffer, such as the local uid in serialize, which is gone before the document is
// written.
rapidjson::Value copiaTexto(std::string_view texto, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(texto.data(), static_cast<rapidjson::SizeType>(texto.size()), allocator);
}

}  // namespace

// A new rapidjson document is null, and the add methods ignore anything that is not an object, so
// it must become one here.
BaseBean::BaseBean() { documento_.SetObject(); }

BaseBean::~BaseBean() = default;

std::string BaseBean::serialize() {
    if (documento_.IsObject()) {
        // Each of the three is added only when absent, so a value set earlier wins and a second
        // serialize adds no duplicates.
        if (!CamposJson::tieneMiembro(documento_, "version")) anadirTexto("version", Constantes::VERSION_JUEGO);
        if (!CamposJson::tieneMiembro(documento_, "deviceID")) {
            const std::string uid = BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID);
            anadirTexto("deviceID", uid);
        }
        if (!CamposJson::tieneMiembro(documento_, "token")) {
            const std::string token = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
            anadirTexto("token", token);
        }
    }
    return CamposJson::escribir(documento_);
}

void BaseBean::deserialize(const char* data) {
    // Set afresh on each call, so a good reply clears an earlier failure.
    errorParseo_ = !CamposJson::analizar(documento_, data);
    if (errorParseo_) return;
    const rapidjson::Value* nuevoToken = CamposJson::miembro(documento_, "newToken");
    // A newToken that is missing or not a text, such as null or a number, leaves the stored token
    // as it was.
    if (!nuevoToken || !nuevoToken->IsString()) return;
    // A game-server reply's envelope has stored it already: the store is written again only for a change.
    const std::string nuevo = CamposJson::texto(nuevoToken);
    if (BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) != nuevo)
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, nuevo);
}

void BaseBean::setAccion(const char* accion) { anadirTexto("accion", accion ? accion : ""); }

void BaseBean::setIdUsuario(int id) {
    // AddMember does not replace a member of the same name, so the old id goes first and setting
    // it twice leaves one.
    quitarMiembro("idUsuario");
    anadirEntero("idUsuario", id);
}

void BaseBean::setIdFb(const char* id) { anadirTexto("idFb", id ? id : ""); }

bool BaseBean::getCorrecto() const {
    if (errorParseo_) return false;
    return getTexto("correcto") == "true";
}

std::string BaseBean::getMensaje() const {
    if (errorParseo_) return ERROR_CONEXION;
    // A reply without mensaje gives the same text as one that failed to parse.
    return CamposJson::texto(CamposJson::miembro(documento_, "mensaje"), ERROR_CONEXION);
}

int BaseBean::getIdUsuario() const {
    const rapidjson::Value* id = CamposJson::miembro(documento_, "idUsuario");
    // The id may come as a number or as text; anything else, absence included, falls back to the
    // stored user id.
    if (CamposJson::esNumeroOTexto(id)) return CamposJson::numeroOTexto(id, 0);
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

std::string BaseBean::getToken() const { return getTexto("token"); }

std::string BaseBean::getOrdenPublicidad() const { return getTexto("ordenPublicidad"); }

void BaseBean::anadirTexto(const char* nombre, std::string_view valor) {
    if (!documento_.IsObject()) return;
    auto& pool = documento_.GetAllocator();
    documento_.AddMember(copiaTexto(nombre, pool), copiaTexto(valor, pool), pool);
}

void BaseBean::anadirEntero(const char* nombre, int64_t valor) {
    if (!documento_.IsObject()) return;
    auto& pool = documento_.GetAllocator();
    documento_.AddMember(copiaTexto(nombre, pool), rapidjson::Value(valor), pool);
}

void BaseBean::quitarMiembro(const char* nombre) {
    // MemberBegin asserts that the value is an object.
    if (!documento_.IsObject()) return;
    const std::string_view buscado(nombre);
    // Runs to the end because rapidjson allows repeated names. EraseMember returns the iterator to
    // continue from, so the loop steps forward only when nothing was erased.
    for (auto it = documento_.MemberBegin(); it != documento_.MemberEnd();) {
        if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == buscado)
            it = documento_.EraseMember(it);
        else
            ++it;
    }
}

std::string BaseBean::getTexto(const char* nombre) const {
    return CamposJson::texto(CamposJson::miembro(documento_, nombre));
}

int BaseBean::contarLista(const char* nombre) const { return CamposJson::contar(documento_, nombre); }

std::string BaseBean::getTextoLista(const char* lista, int fila) const {
    return CamposJson::texto(&CamposJson::elemento(documento_, lista, fila));
}

// When the reference points into documento_, a later deserialize or change to the document can
// invalidate it, so use it before either.
const rapidjson::Value& BaseBean::elementoLista(const char* lista, int fila) const {
    return CamposJson::elemento(documento_, lista, fila);
}
