// The password recovery screen: its form, the recovery request and the popup of its outcome.
#include "account/PantallaRecuperarClave.h"

#include "account/Cuenta.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"

// Runs one password recovery from form to outcome. A tap on accept goes through tocarBoton to
// enviar, which checks the two texts, raises the loading overlay and sends the request;
// recibirLogin lowers the overlay and shows a popup either way. Alerts about an error hide the
// boxes first, and onCancel shows them again.
eng::Scene* PantallaRecuperarClave::createScene() {
    return Piezas::escena(create());
}

PantallaRecuperarClave* PantallaRecuperarClave::create() {
    return eng::makeAutoreleased<PantallaRecuperarClave>();
}

bool PantallaRecuperarClave::init() {
    // No screen tag: coming back from the background asks nothing here.
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::entrada()); }, true);

    Cuenta::cabecera(this, "t_recuperar_pass", 240);
    Cuenta::panel(this);
    Cuenta::etiquetaCampo(this, "login_sin_correo", {240, 610});
    editBoxUsuario = Cuenta::campo(this, "usuario", {240, 560}, 13, 0);
    Cuenta::etiquetaCampo(this, "correo_desc_mail_rec", {240, 480});
    editBoxCorreo = Cuenta::campo(this, "correo_desc_mail_rec", {240, 430}, 50, 2);
    btVolver_ = Piezas::imagen(this, "ico_volver.png", {40, 762});
    botonAtras(btVolver_, [] { Pantallas::ir(Pantallas::login()); });
    btAceptar_ = Cuenta::boton(this, "bt_verde.png", {240, 320}, "aceptar", 32, 40);

    Cuenta::escucharBotones(this, {btVolver_, btAceptar_}, [this](eng::Node* boton) { tocarBoton(boton); });
    return true;
}

void PantallaRecuperarClave::tocarBoton(eng::Node* boton) {
    if (boton == btVolver_)
        Pantallas::ir(Pantallas::login());
    else if (boton == btAceptar_)
        enviar();
}

void PantallaRecuperarClave::enviar() {
    // Local copies are enough, as the request is built once in this call and no later step reads
    // the texts.
    std::string nombre = editBoxUsuario->getText();
    std::string correo = editBoxCorreo->getText();
    // Either text missing stops the request, and one made of spaces counts as missing because the
    // test is made on the trimmed text.
    if (Utilidades::trim(nombre).empty() || Utilidades::trim(correo).empty()) {
        Cuenta::verCampos({editBoxUsuario, editBoxCorreo}, false);
        mostrarAlerta("error_campos", "");
        return;
    }
    mostrarCargando();
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setNombre(nombre.c_str());
    usuario->setMail(correo.c_str());
    usuario->setAccion(Constantes::ACCION_RECUPERAR_CONTRASENA_CORREO);
    Cuenta::enviar(this, *usuario, &PantallaRecuperarClave::recibirLogin);
}

void PantallaRecuperarClave::recibirLogin(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    // Lowered before the reply is read, so that both the error and the success popup appear
    // without the overlay.
    ocultarCargando();
    // Declared outside the try, because the catch below still reads the message from it.
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    try {
        Utilidades::recibirDatos(response, usuario.get(), true);
    } catch (const ErrorServidor&) {
        Cuenta::verCampos({editBoxUsuario, editBoxCorreo}, false);
        mostrarAlerta(usuario->getMensaje().c_str(), "");
        return;
    }
    // The boxes stay for this popup.
    mostrarAlerta("texto_recuperar_pass", "");
}

// It names the same two boxes as both error paths. Where they were never hidden, as with the
// success popup, showing them leaves them as they are.
void PantallaRecuperarClave::onCancel() {
    Cuenta::verCampos({editBoxUsuario, editBoxCorreo}, true);
}
