// The log-in screen: its form, the "login" request with its resends, and the stored identity.
#include "account/PantallaLogin.h"

#include "account/Cuenta.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/base/Log.h"

eng::Scene* PantallaLogin::createScene() {
    return Piezas::escena(create());
}

PantallaLogin* PantallaLogin::create() {
    return eng::makeAutoreleased<PantallaLogin>();
}

bool PantallaLogin::init() {
    PantallaBase::init();
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::entrada()); }, true);

    Cuenta::cabecera(this, "acceder_kalmoren", 240);
    btVolver_ = Piezas::imagen(this, "ico_volver.png", {40, 762});
    botonAtras(btVolver_);
    Cuenta::panel(this);
    Cuenta::nota(this, {240, 665}, 22, {400, 100});
    Cuenta::etiquetaCampo(this, "login_sin_correo", {240, 610});
    editBoxUsuario = Cuenta::campo(this, "usuario", {240, 560}, 13, 0);
    Cuenta::etiquetaCampo(this, "clave", {240, 480});
    editBoxClave = Cuenta::campo(this, "clave", {240, 430}, 50, 1);
    btJugar_ = Cuenta::boton(this, "bt_verde.png", {240, 350}, "jugar", 34, 38);
    Cuenta::etiquetaCampo(this, "t_recuperar_pass", {240, 240});
    btRecuperar_ = Cuenta::boton(this, "bt_rojo.png", {360, 160}, "recupera", 30, 40);

    Cuenta::escucharBotones(this, {btVolver_, btJugar_, btRecuperar_},
                            [this](eng::Node* boton) { tocarBoton(boton); });
    return true;
}

void PantallaLogin::tocarBoton(eng::Node* boton) {
    if (boton == btVolver_)
        Pantallas::ir(Pantallas::entrada());
    else if (boton == btJugar_)
        enviar();
    else if (boton == btRecuperar_)
        Pantallas::ir(Pantallas::recuperarClave());
}

void PantallaLogin::enviar() {
    nombre_ = Utilidades::trim(std::string(editBoxUsuario->getText()));
    clave_ = Utilidades::trim(std::string(editBoxClave->getText()));
    if (nombre_.empty() || clave_.empty()) {
        alerta("error_campos");
        return;
    }
    mostrarCargando();
    reintentos = 0;
    pedirLogin();
}

void PantallaLogin::pedirLogin() {
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setNombre(nombre_.c_str());
    usuario->setPass(clave_.c_str());
    usuario->setOs("android");
    usuario->setAccion(Constantes::ACCION_LOGIN);
    Cuenta::enviar(this, *usuario, &PantallaLogin::recibirLogin);
}

void PantallaLogin::recibirLogin(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    // A wrong name or password is the player's to mend: no resend.
    if (!Cuenta::recibirConReenvio(
            this, response, *usuario, reintentos, [this] { pedirLogin(); },
            [this](const std::string& mensaje) { alerta(mensaje); }))
        return;
    Cuenta::Sesion sesion;
    sesion.idUsuario = usuario->getIdUsuario();
    sesion.nombre = usuario->getTexto("nombre");
    sesion.mail = usuario->getTexto("mail");
    sesion.token = usuario->getToken();
    sesion.amigosZuberanto = true;
    eng::log("id FB = %s", BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).c_str());
    eng::log("idUsuario %d nombre %s mail %s", sesion.idUsuario, sesion.nombre.c_str(), sesion.mail->c_str());
    Cuenta::entrar(sesion);
}

void PantallaLogin::alerta(const std::string& clave) {
    Cuenta::verCampos({editBoxUsuario, editBoxClave}, false);
    mostrarAlerta(clave.c_str(), "");
}

void PantallaLogin::onCancel() {
    Cuenta::verCampos({editBoxUsuario, editBoxClave}, true);
}
