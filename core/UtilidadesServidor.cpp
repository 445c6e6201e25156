// The reply check and the resend shapes.
#include "core/UtilidadesServidor.h"

#include <exception>
#include <string>

#include <rapidjson/document.h>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/UtilidadesTexto.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

namespace Utilidades {

namespace {

// Checks server replies and prepares resends. recibirDatos fills a bean from the reply and reports
// trouble as ErrorServidor. leerNuevoToken stores a renewed token, and conTokenActual puts the
// stored token into a request about to be sent again. hayQueReenviar decides whether another
// attempt is due, and esperaReenvio gives the wait that reenviarTras schedules on the screen's
// node.
constexpr const char* ERROR_CONEXION = "ERROR_CONEXION";

}  // namespace

// False comes back only when the server refused and `lanzar` is off; with it on, a refusal throws
// the server's message. A missing, failed or empty reply throws in either case.
bool recibirDatos(eng::HttpResponse* response, BaseBean* bean, bool lanzar) {
    if (!response) {
        eng::log("Error de conexión");
        throw ErrorServidor(ERROR_CONEXION);
    }
    if (!response->isSucceed()) {
        eng::log("response failed");
        eng::log("error buffer: %s", response->errorBuffer().c_str());
        throw ErrorServidor(ERROR_CONEXION);
    }
    try {
        const std::string texto = response->responseData();
        if (texto.empty() || !bean) throw ErrorServidor(ERROR_CONEXION);
        bean->deserialize(texto.c_str());
        if (bean->getCorrecto()) {
            eng::log("retorna true");
            return true;
        }
        eng::log("false");
        const std::string mensaje = bean->getMensaje();
        // This message is replaced by its text in the player's language; others are thrown as
        // received.
        if (lanzar && mensaje == "old_token") throw ErrorServidor(obtenerCadenaIdioma("old_token"));
        if (lanzar) {
            eng::log("excepcion %s", mensaje.c_str());
            throw ErrorServidor(mensaje);
        }
        eng::log("retorna false");
        return false;
    } catch (const ErrorServidor&) {
        // Passes on the errors thrown above with their own message; the next handler turns other
        // standard exceptions into ERROR_CONEXION.
        throw;
    } catch (const std::exception&) {
        throw ErrorServidor(ERROR_CONEXION);
    }
}

void leerNuevoToken(eng::HttpResponse* response, const std::string& tokenEnviado) {
    if (!response || !response->isSucceed()) return;
    std::string nuevo;
    if (!CamposJson::leerTextoRaiz(response->responseData().c_str(), "newToken", nuevo)) return;
    // If the stored token is no longer the one this request carried, another reply or login has
    // replaced it, and a late reply must not overwrite it.
    if (BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN) != tokenEnviado) return;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, nuevo);
}

std::string conTokenActual(const std::string& peticion) {
    const std::string token = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    rapidjson::Document documento;
    if (!CamposJson::analizar(documento, peticion.c_str()) || !CamposJson::tieneMiembro(documento, "token"))
        return peticion;
    const rapidjson::Value* actual = CamposJson::miembro(documento, "token");
    // A request that already carries the current token is returned unchanged, without being
    // written out again.
    if (actual && actual->IsString() && CamposJson::texto(actual) == token) return peticion;
    CamposJson::ponerTexto(documento, "token", token);
    return CamposJson::escribir(documento);
}

bool hayQueReenviar(int& reintentos, Reenvio forma) {
    // From 0 this form allows 21 resends and leaves the counter at 21. The other allows 20, and
    // raises the counter even on the call that refuses.
    if (forma == Reenvio::MientrasMenorQue21) {
        if (reintentos >= 21) return false;
        ++reintentos;
        return true;
    }
    return reintentos++ < 20;
}

int maximoReenvios(Reenvio forma) {
    return forma == Reenvio::MientrasMenorQue21 ? 21 : 20;
}

double esperaReenvio(int reenvio, int maximo) {
    if (maximo < 1) return 0;
    const int k = reenvio < 1 ? 1 : (reenvio > maximo ? maximo : reenvio);
    // The waits grow in proportion to k and add up to CICLO_REENVIOS: for 20 resends the sum 1 + 2
    // + ... + 20 is 210, so the first waits 1/210 of the cycle and the last 20/210.
    const double unidades = static_cast<double>(maximo) * (maximo + 1) / 2;
    return CICLO_REENVIOS * k / unidades;
}

void reenviarTras(eng::Node* pantalla, int reenvio, int maximo, std::function<void()> reenviar) {
    eng::afterDelay(pantalla, static_cast<float>(esperaReenvio(reenvio, maximo)), std::move(reenviar), TAG_REENVIO);
}

void reenviarTras(eng::Node* pantalla, int reenvio, Reenvio forma, std::function<void()> reenviar) {
    reenviarTras(pantalla, reenvio, maximoReenvios(forma), std::move(reenviar));
}

// Compares the whole message with each key, so a translated or longer text does not match.
bool rechazoDeLaEntrada(const std::string& mensaje) {
    for (const char* clave : {"error_login", "error_usuario_existe", "error_usuario_corto_largo", "error_campos",
                              "ERROR_LOCAL_MAIL"})
        if (mensaje == clave) return true;
    return false;
}

}  // namespace Utilidades
