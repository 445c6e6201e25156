// The entry screen: its rows, the guest account ("crear_invitado") and the Facebook sign-in ("login_fb").
#include "account/PantallaEntrada.h"

#include "account/Cuenta.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/PantallaSplash.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// A row: "sec.png" at (240, y), its icon at (65, y + 5), and its text (regular 28, black, in a 320 x 50 box, left
// and top) at (270, yTexto). The row picture is what a tap hits.
eng::Node* fila(eng::Node* padre, float y, const char* icono, const char* clave, float yTexto) {
    eng::Sprite* sec = Piezas::imagen(padre, "sec.png", {240, y});
    Piezas::imagen(padre, icono, {65, y + 5});
    Piezas::Estilo estilo;
    estilo.caja = eng::Size(320, 50);
    estilo.alineacion = eng::TextHAlignment::Left;
    estilo.color = eng::Color3B::black();
    Piezas::etiqueta(padre, T(clave), {270, yTexto}, estilo);
    return sec;
}

}  // namespace

eng::Scene* PantallaEntrada::createScene() {
    return Piezas::escena(create());
}

PantallaEntrada* PantallaEntrada::create() {
    return eng::makeAutoreleased<PantallaEntrada>();
}

bool PantallaEntrada::init() {
    PantallaBase::init();
    if (!eng::Layer::init()) return false;

    auto* teclado = eng::EventListenerKeyboard::create();
    teclado->onKeyReleased = [](eng::KeyCode tecla, eng::Event*) {
        if (tecla == eng::KeyCode::Back) eng::Director::instance().end();
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(teclado, this);
    caminoAtras([] { eng::Director::instance().end(); });

    Piezas::imagen(this, "fondo.jpg", {240, 400});
    Piezas::imagen(this, "cabecera.png", {240, 762});
    Piezas::imagen(this, "cabecera_texto.png", {240, 762});
    Piezas::imagen(this, "pie.png", {240, 710})->setRotation(180);
    filaFacebook_ = fila(this, 650, "ico_fb.png", "texto_login_fb", 645);
    filaCrear_ = fila(this, 550, "bt_ajuste_usuario.png", "texto_crear", 545);
    filaInvitado_ = fila(this, 450, "ico_invitado.png", "texto_invitado", 445);
    filaAcceder_ = fila(this, 350, "ico_login.png", "texto_acceder", 365);
    Cuenta::nota(this, {270, 330}, 20, {320, 100});
    Piezas::imagen(this, "pie.png", {240, 295});

    // Rows answer under a popup, but not while a request or the Facebook log-in runs: one tap, one account.
    Piezas::escucharBotones({filaFacebook_, filaCrear_, filaInvitado_, filaAcceder_},
                            [this](eng::Node* fila, eng::Touch*) {
                                if (hayCargando) return false;
                                tocarFila(fila);
                                return true;
                            });

    BDLocal::guardarValoresIniciales();
    esperarIdentidad();
    eng::log("retorna 1");
    return true;
}

void PantallaEntrada::esperarIdentidad() {
    if (!BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID).empty()) return;
    PuentePlataforma::registrarSelector(
        PantallaSplash::GRUPO_SELECTORES, "getUID",
        [](eng::Node*, const eng::Value& valor) {
            PuentePlataforma::quitarSelectoresGrupo(PantallaSplash::GRUPO_SELECTORES);
            PantallaSplash::guardarIdentidad(valor);
        },
        this);
}

void PantallaEntrada::tocarFila(eng::Node* fila) {
    if (fila == filaAcceder_) {
        Pantallas::ir(Pantallas::login());
    } else if (fila == filaCrear_) {
        Pantallas::ir(Pantallas::nuevoUsuario());
    } else if (fila == filaInvitado_) {
        mostrarCargando();
        reintentos = 0;
        pedirInvitado();
    } else if (fila == filaFacebook_) {
        eng::log("hace login FB");
        loginFB();
    }
}

// ---- guest

void PantallaEntrada::pedirInvitado() {
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setAccion(Constantes::ACCION_ALTA_INVITADO);
    usuario->setOs("android");
    Cuenta::enviar(this, *usuario, &PantallaEntrada::recibirLoginInvitado);
}

void PantallaEntrada::recibirLoginInvitado(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    if (!Cuenta::recibirConReenvio(
            this, response, *usuario, reintentos, [this] { pedirInvitado(); },
            [this](const std::string& mensaje) { mostrarAlerta(mensaje.c_str(), ""); }))
        return;
    const std::string nombre = usuario->getTexto("nombre");
    eng::log("idUsuario %d nombre %s ", usuario->getIdUsuario(), nombre.c_str());
    Cuenta::Sesion sesion;
    sesion.idUsuario = usuario->getIdUsuario();
    sesion.nombre = nombre;
    sesion.invitado = true;
    sesion.token = usuario->getToken();
    Cuenta::entrar(sesion);
}

// ---- Facebook

void PantallaEntrada::loginFB() {
    pedirLoginFB(
        GRUPO_SELECTORES, [this](eng::Node* nodo, const eng::Value& valor) { loginFBCompleto(nodo, valor); },
        [this](eng::Node* nodo, const eng::Value& valor) { loginFBError(nodo, valor); });
}

void PantallaEntrada::loginFBCompleto(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    eng::log("PantallaEntrada::loginFBCompleto");
    if (!respuestaLoginFB(GRUPO_SELECTORES, valor)) return;
    eng::log("idFB %s", valor["idFB"].asString().c_str());
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdFb(valor["idFB"].asString().c_str());
    usuario->setNombre(valor["nombre"].asString().c_str());
    usuario->setMail(valor["email"].asString().c_str());
    if (!valor["idFBMestolina"].isNull()) {
        const std::string idMestolina = valor["idFBMestolina"].asString();
        eng::log("idFBMestolina %s", idMestolina.c_str());
        usuario->anadirTexto("idFBMestolina", idMestolina);
    }
    usuario->setOs("android");
    usuario->setAccion(Constantes::ACCION_LOGINFB);
    anadirTokenFB(*usuario, valor);
    Cuenta::enviar(this, *usuario, &PantallaEntrada::recivirLoginFBCompleto);
    // The loading overlay stays up until the reply.
}

void PantallaEntrada::loginFBError(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    (void)valor;
    falloLoginFB(GRUPO_SELECTORES);
}

void PantallaEntrada::recivirLoginFBCompleto(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    eng::log("PantallaEntrada::recivirLoginFBCompleto");
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    if (!recibirRespuestaFB(response, *usuario)) return;
    Cuenta::Sesion sesion;
    sesion.idUsuario = usuario->getIdUsuario();
    sesion.nombre = usuario->getTexto("nombre");
    sesion.idFB = usuario->getTexto("idFB");
    sesion.token = usuario->getToken();
    sesion.amigosZuberanto = true;
    eng::log("idUsuario %d nombre %s ", sesion.idUsuario, sesion.nombre.c_str());
    eng::log("va a la principal");
    Cuenta::entrar(sesion);
}
