// The Facebook roads of Alertas: linking the player's Facebook account over the bridge and recording the link
// on the server ("guardar_id_fb"), then the screenshot share with its header picture and the bridge's answer.
#include <string>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Sprite.h"

namespace {

std::string textoDe(const eng::Value& mapa, const char* clave) {
    return mapa[clave].asString();
}

}  // namespace

Alertas::LoginFBEnCurso::~LoginFBEnCurso() {
    if (activo) Constantes::LOGANDO_FB = false;
}

// ---- the share button

void Alertas::compartirPantalla(eng::Vec2 posicionCabecera, int zCabecera) {
    reenlaceFBHecho_ = false;
    if (BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty()) {
        empezarLoginFB();  // the share follows the link
        return;
    }
    // One header picture, even after a capture that failed left the last one up.
    if (cabeceraCompartir) cabeceraCompartir->removeFromParentAndCleanup(true);
    cabeceraCompartir = Piezas::imagen(this, IMAGEN_CABECERA_COMPARTIR, posicionCabecera, zCabecera);
    capturarPantalla();
}

// ---- the link

void Alertas::loginFB() {
    reenlaceFBHecho_ = false;
    empezarLoginFB();
}

void Alertas::empezarLoginFB() {
    pedirLoginFB(
        GRUPO_LOGIN_FB, [this](eng::Node* nodo, const eng::Value& valor) { loginFBCompleto(nodo, valor); },
        [this](eng::Node* nodo, const eng::Value& valor) { loginFBError(nodo, valor); });
}

void Alertas::pedirLoginFB(const char* grupo, RespuestaPuente completo, RespuestaPuente error) {
    mostrarCargando();
    Constantes::LOGANDO_FB = true;
    loginFBEnCurso_.activo = true;
    // The bridge holds the screen weakly: a destroyed screen's handlers are never called.
    PuentePlataforma::registrarSelector(grupo, "loginFBCompleto", std::move(completo), this);
    PuentePlataforma::registrarSelector(grupo, "loginFBError", std::move(error), this);
    esperarPuente(grupo, [this, grupo = std::string(grupo)] {
        terminarLoginFB(grupo.c_str());
        mostrarAlerta("error_plataforma", "");
    });
    PuentePlataforma::enviarMensaje("loginFB", eng::Value());
}

void Alertas::anadirTokenFB(BaseBean& bean, const eng::Value& respuesta) {
    bean.anadirTexto("tokenFB", textoDe(respuesta, "accessToken"));
}

void Alertas::loginFBCompleto(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    eng::log("Alertas::loginFBCompleto");
    if (!respuestaLoginFB(GRUPO_LOGIN_FB, valor)) return;
    const std::string idFB = textoDe(valor, "idFB");
    eng::log("idFB %s", idFB.c_str());

    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdFb(idFB.c_str());
    usuario->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    usuario->setNombre(textoDe(valor, "nombre").c_str());
    usuario->setMail(textoDe(valor, "email").c_str());
    usuario->setAccion(Constantes::ACCION_GUARDAR_ID_FB);
    anadirTokenFB(*usuario, valor);
    HacerPeticion::peticion(
        usuario->serialize(),
        eng::bindWeak(this, [](Alertas* pantalla, eng::HttpClient* client, eng::HttpResponse* response) {
            pantalla->recivirLoginFBCompleto(client, response);
        }));
    // The loading overlay stays up until the reply.
}

void Alertas::loginFBError(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    (void)valor;
    falloLoginFB(GRUPO_LOGIN_FB);
}

bool Alertas::respuestaLoginFB(const char* grupo, const eng::Value& valor) {
    terminarLoginFB(grupo);
    if (valor.type() == eng::Value::Type::Map) return true;
    errorLoginFB();
    return false;
}

void Alertas::falloLoginFB(const char* grupo) {
    errorLoginFB();
    terminarLoginFB(grupo);
}

void Alertas::terminarLoginFB(const char* grupo) {
    terminarEsperaPuente();
    PuentePlataforma::quitarSelectoresGrupo(grupo);
    Constantes::LOGANDO_FB = false;
    loginFBEnCurso_.activo = false;
}

void Alertas::errorLoginFB() {
    ocultarCargando();
    // The text is looked up once more by the alert and, not being a key, shown as it is.
    mostrarAlerta(Utilidades::obtenerCadenaIdioma("error_fb").c_str(), "");
}

void Alertas::recivirLoginFBCompleto(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    eng::log("Alertas::recivirLoginFBCompleto");
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    if (!recibirRespuestaFB(response, *usuario)) return;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, usuario->getTexto("idFB"));
    eng::log("fbAmigos %d", fbAmigos ? 1 : 0);
    if (fbAmigos) {
        fbAmigos = false;
        Pantallas::ir(Pantallas::nuevaPartidaAmigosFB(true));
        return;
    }
    capturarPantalla();  // the share that started the link goes on
}

bool Alertas::recibirRespuestaFB(eng::HttpResponse* response, BaseBean& bean) {
    ocultarCargando();
    try {
        Utilidades::recibirDatos(response, &bean, true);
        return true;
    } catch (const ErrorServidor& error) {
        eng::log("ERROR no controlado");
        mostrarAlerta(Utilidades::obtenerCadenaIdioma(error.texto).c_str(), "");
        return false;
    }
}

// ---- the share

void Alertas::capturarPantalla() {
    eng::captureScreen(eng::bindWeak(this, [](Alertas* pantalla, bool ok,
                                              const std::string& path) { pantalla->capturaCompartir(ok, path); }),
                       FICHERO_CAPTURA);
}

void Alertas::capturaCompartir(bool ok, const std::string& path) {
    (void)path;  // the Java side finds the capture by its file name
    if (!ok) {
        PublicidadAdmob::ponerVisibleBanner();
        eng::log("Capture screen failed.");
        return;
    }
    mostrarCargando();
    PuentePlataforma::registrarSelector(GRUPO_COMPARTIR, "compartidoCorrecto", &Alertas::compartidoCorrecto, this);
    esperarPuente(GRUPO_COMPARTIR, [this] {
        if (cabeceraCompartir) {
            cabeceraCompartir->removeFromParentAndCleanup(true);
            cabeceraCompartir = nullptr;
        }
        mostrarAlerta("error_plataforma", "");
    });
    PuentePlataforma::enviarMensaje(
        "compartirFBcaptura",
        eng::ValueMap{{"texto", Utilidades::obtenerCadenaIdioma("TXT_COMPARTIR_RESULTADO")}});
    Utilidades::trackGoogleAnalytics("COMPARTIR FB");
}

void Alertas::compartidoCorrecto(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    eng::log("COMPARTIDO CORRECTO");
    terminarEsperaPuente();
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_COMPARTIR);
    ocultarCargando();
    if (cabeceraCompartir) {
        cabeceraCompartir->removeFromParentAndCleanup(true);
        cabeceraCompartir = nullptr;
    }

    if (valor.isNull()) {
        // The Facebook session is gone: link again, once per tap, and the share follows.
        fbAmigos = false;
        if (reenlaceFBHecho_) {
            eng::log("Alertas: Facebook sigue sin sesion tras enlazar de nuevo");
            errorLoginFB();
            return;
        }
        reenlaceFBHecho_ = true;
        empezarLoginFB();
        return;
    }
    if (valor.type() == eng::Value::Type::Map && valor["resul"].asInt() != 0) mostrarAlertaCompartirCorrecto(this);
}
