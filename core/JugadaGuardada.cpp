// The saved play in the local store, and its resend with the current session.
#include "core/JugadaGuardada.h"

#include <rapidjson/document.h>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/HacerPeticion.h"

// Keeps one request text per match id in the local store, the only state these functions share. A
// later save replaces the earlier text, enviar posts a refreshed copy of it, and clearing writes
// the empty text, which counts as nothing saved.
void JugadaGuardada::guardar(const std::string& idPartida, const std::string& texto) {
    BDLocal::setStringForKey(idPartida, texto);
}

std::string JugadaGuardada::leer(const std::string& idPartida) {
    return BDLocal::getStringForKey(idPartida);
}

void JugadaGuardada::borrar(const std::string& idPartida) {
    BDLocal::setStringForKey(idPartida, "");
}

std::string JugadaGuardada::idPartidaDe(const std::string& texto) {
    rapidjson::Document documento;
    if (!CamposJson::analizar(documento, texto.c_str()) || !documento.IsObject()) return "";
    return CamposJson::texto(CamposJson::miembro(documento, "idPartida"));
}

std::string JugadaGuardada::conSesionActual(const std::string& texto) {
    rapidjson::Document documento;
    if (!CamposJson::analizar(documento, texto.c_str()) || !documento.IsObject()) return texto;
    // Only the copy about to be sent is changed; the stored text keeps the device id and token it
    // was saved with.
    CamposJson::ponerTexto(documento, "deviceID", BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID));
    CamposJson::ponerTexto(documento, "token", BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN));
    return CamposJson::escribir(documento);
}

bool JugadaGuardada::enviar(const std::string& idPartida, eng::HttpRequest::Callback callback) {
    const std::string texto = leer(idPartida);
    // Empty covers both a match that was never saved and one already cleared by borrar.
    if (texto.empty()) return false;
    HacerPeticion::peticion(conSesionActual(texto), std::move(callback));
    return true;
}
