// The new-account screen: its form and checks, the "crear_usuario_sin_correo" request with its resends, and the
// stored identity.
#include "account/PantallaNuevoUsuario.h"

#include "account/Cuenta.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/PublicidadAdmob.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"

// Takes the new account's form from tap to stored session. enviar copies the texts into members
// and checks them, pedirAlta builds the request from those members, and recibirNuevoUsuario either
// goes round again through pedirAlta, shows a message or enters with the new identity. The boxes
// are hidden while an alert shows and come back in onCancel.
eng::Scene* PantallaNuevoUsuario::createScene() {
    return Piezas::escena(create());
}

PantallaNuevoUsuario* PantallaNuevoUsuario::create() {
    return eng::makeAutoreleased<PantallaNuevoUsuario>();
}

bool PantallaNuevoUsuario::init() {
    PantallaBase::init();
    reintentos = 0;
    PublicidadAdmob::quitarPublicidadBanner();
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::entrada()); }, true);

    Cuenta::cabecera(this, "texto_crear", 260);
    btVolver_ = Piezas::imagen(this, "ico_volver.png", {40, 762});
    botonAtras(btVolver_);
    Cuenta::panel(this);
    Cuenta::etiquetaCampo(this, "usuario", {240, 670});
    editBoxUsuario = Cuenta::campo(this, "usuario", {240, 620}, 13, 0);
    Cuenta::etiquetaCampo(this, "clave", {240, 550});
    editBoxClave = Cuenta::campo(this, "clave", {240, 500}, 50, 1);
    Cuenta::etiquetaCampo(this, "clave_repetir", {240, 430});
    editBoxClaveRepetir = Cuenta::campo(this, "clave_repetir", {240, 380}, 50, 1);
    Cuenta::etiquetaCampo(this, "correo", {240, 310});
    editBoxCorreo = Cuenta::campo(this, "correo_desc_mail", {240, 260}, 50, 2);
    btJugar_ = Cuenta::boton(this, "bt_verde.png", {240, 160}, "jugar", 36, 40);

    Cuenta::escucharBotones(this, {btVolver_, btJugar_}, [this](eng::Node* boton) { tocarBoton(boton); });
    return true;
}

void PantallaNuevoUsuario::tocarBoton(eng::Node* boton) {
    if (boton == btVolver_)
        Pantallas::ir(Pantallas::entrada());
    else if (boton == btJugar_)
        enviar();
}

void PantallaNuevoUsuario::enviar() {
    nombre_ = editBoxUsuario->getText();
    clave_ = editBoxClave->getText();
    std::string repetida = editBoxClaveRepetir->getText();
    correo_ = Utilidades::trim(std::string(editBoxCorreo->getText()));
    // Each tap starts a fresh count, so resends spent on an earlier attempt don't shorten this
    // one. pedirAlta must not reset it, since it also runs for the resends.
    reintentos = 0;
    // Trimmed in this order, stopping at the first that comes out empty.
    if (Utilidades::trim(nombre_).empty() || Utilidades::trim(clave_).empty() ||
        Utilidades::trim(repetida).empty()) {
        alerta("error_campos");
        return;
    }
    // Three bytes is the shortest name that passes: "an" is refused, "ana" goes on.
    if (nombre_.size() <= 2) {  // bytes
        alerta("error_usuario_corto_largo");
        return;
    }
    if (clave_ != repetida) {
        alerta("pass_distintas");
        return;
    }
    // The overlay goes up after the last check, so a refused form returns with its alert and no
    // overlay left behind.
    mostrarCargando();
    pedirAlta();
}

void PantallaNuevoUsuario::pedirAlta() {
    // A new object is filled for each send, so a resend depends on the stored strings and not on
    // what the boxes hold by then.
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setNombre(nombre_.c_str());
    usuario->setPass(clave_.c_str());
    usuario->setMail(correo_.c_str());
    usuario->setOs("android");
    usuario->setAccion(Constantes::ACCION_ALTA_USUARIO_SIN_CORREO);
    Cuenta::enviar(this, *usuario, &PantallaNuevoUsuario::recibirNuevoUsuario);
}

void PantallaNuevoUsuario::recibirNuevoUsuario(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    // Both ways on are handed over here, pedirAlta for another try and alerta for the message. On
    // false this reply is finished with, and no session may be made from it.
    if (!Cuenta::recibirConReenvio(
            this, response, *usuario, reintentos, [this] { pedirAlta(); },
            [this](const std::string& mensaje) { alerta(mensaje); }))
        return;
    Cuenta::Sesion sesion;
    // The id and the token come from the reply; the name and the e-mail are the ones kept at the
    // tap.
    sesion.idUsuario = usuario->getIdUsuario();
    sesion.nombre = nombre_;
    sesion.mail = correo_;
    sesion.token = usuario->getToken();
    Cuenta::entrar(sesion);
}

void PantallaNuevoUsuario::alerta(const std::string& clave) {
    Cuenta::verCampos({editBoxUsuario, editBoxClave, editBoxClaveRepetir, editBoxCorreo}, false);
    mostrarAlerta(clave.c_str(), "");
}

// Undoes the hiding done in alerta. The two lists must name the same boxes, or a box hidden there
// would not come back.
void PantallaNuevoUsuario::onCancel() {
    Cuenta::verCampos({editBoxUsuario, editBoxClave, editBoxClaveRepetir, editBoxCorreo}, true);
}
