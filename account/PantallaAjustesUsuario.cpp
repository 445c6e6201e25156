// The user settings: the two forms, their validation, the three account actions and the screen's error popup.
#include "account/PantallaAjustesUsuario.h"

#include "account/Cuenta.h"
#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "engine/widgets/EditBox.h"

namespace {

constexpr const char* EJEMPLO_CORREO = "nombre@correo.com";

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// A form label: the text of `clave`, regular, black, left and top in its box.
void etiqueta(eng::Node* padre, const char* clave, float tamano, eng::Vec2 posicion, eng::Size caja) {
    Menus::etiquetaNegra(padre, T(clave), tamano, posicion, caja);
}

// An input box on the screen.
eng::EditBox* campo(eng::Node* padre, const std::string& placeholder, eng::Vec2 posicion, eng::Size tamano,
                    int maxLength, int tipo) {
    eng::EditBox* box = Utilidades::campoInput(placeholder.c_str(), posicion, tamano, maxLength, tipo);
    padre->addChild(box);
    return box;
}

// An accept button: "bt_naranja.png" with T("aceptar") inside it at (half its width, 40).
eng::Sprite* aceptar(eng::Node* padre, eng::Vec2 posicion) {
    return Cuenta::boton(padre, "bt_naranja.png", posicion, "aceptar", 32, 40);
}

// The text of a box, trimmed of its spaces.
std::string recortado(const eng::EditBox* box) {
    std::string texto = box->getText();
    return Utilidades::trim(texto);
}

// The check of a form that sets a new password: the field beside it and the new password filled, then the
// repeated one, then both the same (byte by byte). The key of the first fault; null when there is none.
const char* errorClaves(const std::string& otro, const std::string& nueva, const std::string& repetida) {
    if (otro.empty() || nueva.empty() || repetida.empty()) return "ERROR_LOCAL_CAMBIAR_AJUSTES_USU";
    if (nueva != repetida) return "ERROR_LOCAL_CLAVES_DISTINTAS";
    return nullptr;
}

}  // namespace

eng::Scene* PantallaAjustesUsuario::createScene() {
    return Menus::escena(create());
}

PantallaAjustesUsuario* PantallaAjustesUsuario::create() {
    return eng::makeAutoreleased<PantallaAjustesUsuario>();
}

bool PantallaAjustesUsuario::init() {
    hayPopupAjustesError = false;
    tamVisible = eng::Director::instance().getVisibleSize();
    Menus::escucharTeclaAtras(this, [this] { teclaAtras(); });

    btVolver_ = Piezas::marcoMenu(this, T("usuario")).volver;
    Cuenta::panelBajo(this);

    editBoxUsuario = editBoxClaveNueva = editBoxClaveRepetir = nullptr;
    editBoxCorreo = editBoxClave = editBoxClaveAnterior = nullptr;
    if (BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO))
        formularioInvitado();
    else
        formularioUsuario();

    Piezas::escucharBotones({btVolver_, btClave_, btUsuario_, btInvitado_},
                            [this](eng::Node* boton, eng::Touch*) { return tocar(boton); });
    return true;
}

void PantallaAjustesUsuario::formularioInvitado() {
    etiqueta(this, "texto_cambiar_usuario", 24, {240, 660}, {430, 50});
    etiqueta(this, "usuario", 28, {110, 600}, {150, 50});
    editBoxUsuario = campo(this, T("usuario"), {340, 605}, {220, 50}, 13, 0);
    editBoxUsuario->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    etiqueta(this, "clave_nueva", 28, {125, 540}, {200, 50});
    editBoxClaveNueva = campo(this, T("clave_nueva"), {340, 545}, {220, 50}, 50, 1);
    etiqueta(this, "repetir_pass", 28, {125, 480}, {200, 50});
    editBoxClaveRepetir = campo(this, T("repetir_pass"), {340, 485}, {220, 50}, 50, 1);
    btInvitado_ = aceptar(this, {340, 400});
}

void PantallaAjustesUsuario::formularioUsuario() {
    etiqueta(this, "usuario", 28, {110, 660}, {150, 50});
    editBoxUsuario = campo(this, T("usuario"), {300, 665}, {300, 50}, 13, 0);
    editBoxUsuario->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    etiqueta(this, "correo", 28, {110, 600}, {150, 50});
    editBoxCorreo = campo(this, EJEMPLO_CORREO, {300, 605}, {300, 50}, 50, 2);
    editBoxCorreo->setText(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO));
    etiqueta(this, "clave", 28, {110, 540}, {150, 50});
    editBoxClave = campo(this, T("clave"), {300, 545}, {300, 50}, 50, 1);
    btUsuario_ = aceptar(this, {340, 465});
    etiqueta(this, "cambiar_pass", 24, {250, 400}, {430, 50});
    etiqueta(this, "clave_anterior", 28, {135, 340}, {200, 50});
    editBoxClaveAnterior = campo(this, T("clave_anterior"), {340, 345}, {220, 50}, 50, 1);
    etiqueta(this, "clave_nueva", 28, {135, 280}, {200, 50});
    editBoxClaveNueva = campo(this, T("clave_nueva"), {340, 285}, {220, 50}, 50, 1);
    etiqueta(this, "repetir_pass", 28, {135, 220}, {200, 50});
    editBoxClaveRepetir = campo(this, T("repetir_pass"), {340, 225}, {220, 50}, 50, 1);
    btClave_ = aceptar(this, {340, 145});
}

// ---- touch and back key

bool PantallaAjustesUsuario::tocar(eng::Node* boton) {
    if (hayCargando || hayPopup || hayPopupAjustesError) return false;
    Utilidades::animacionBoton(boton);
    if (boton == btClave_)
        mandarCambioClaveServidor();
    else if (boton == btUsuario_)
        mandarUsuarioServidor();
    else if (boton == btInvitado_)
        mandarCambioInvitadoPorUsuarioServidor();
    else if (boton == btVolver_)
        Pantallas::ir(Pantallas::ajustes());
    return true;
}

void PantallaAjustesUsuario::teclaAtras() {
    if (!hayPopup && !hayCargando && !hayPopupAjustesError) {
        Pantallas::ir(Pantallas::ajustes());
        return;
    }
    if (hayCargando) return;
    if (hayPopupAjustesError) quitarHayPopupAjustesError(this);
}

// ---- senders

void PantallaAjustesUsuario::mandarUsuarioServidor() {
    const std::string nombre = recortado(editBoxUsuario);
    const std::string mail = recortado(editBoxCorreo);
    const std::string clave = recortado(editBoxClave);
    if (nombre.empty() || mail.empty() || clave.empty()) return mostrarAlertaAjustesError("error_campos", false);
    if (nombre.size() <= 2) return mostrarAlertaAjustesError("error_usuario_corto_largo", false);
    if (!Utilidades::isValidEmailAddress(mail)) return mostrarAlertaAjustesError("ERROR_LOCAL_MAIL", false);

    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setAccion(Constantes::ACCION_MODIFICAR_NOMBREUSUARIO);
    usuario->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    usuario->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    usuario->anadirTexto("nombreNuevo", nombre);
    usuario->setPass(clave.c_str());
    usuario->setMail(mail.c_str());
    nombreEnviado_ = nombre;
    mailEnviado_ = mail;
    enviar(*usuario, &PantallaAjustesUsuario::repuestaUsuarioServidor);
}

void PantallaAjustesUsuario::mandarCambioClaveServidor() {
    const std::string anterior = recortado(editBoxClaveAnterior);
    const std::string repetida = recortado(editBoxClaveRepetir);
    if (const char* error = errorClaves(anterior, recortado(editBoxClaveNueva), repetida))
        return mostrarAlertaAjustesError(error, false);

    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setAccion(Constantes::ACCION_MODIFICAR_CLAVE);
    usuario->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    usuario->setNombre(recortado(editBoxUsuario).c_str());
    usuario->setPass(anterior.c_str());
    usuario->anadirTexto("passNuevo", repetida);
    enviar(*usuario, &PantallaAjustesUsuario::repuestaCambioClaveServidor);
}

void PantallaAjustesUsuario::mandarCambioInvitadoPorUsuarioServidor() {
    // No length check on the name here: any name that is not blank.
    const std::string nombre = recortado(editBoxUsuario);
    const std::string repetida = recortado(editBoxClaveRepetir);
    if (const char* error = errorClaves(nombre, recortado(editBoxClaveNueva), repetida))
        return mostrarAlertaAjustesError(error, false);

    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setAccion(Constantes::ACCION_MODIFICAR_NOMBREUSUARIO);
    usuario->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    usuario->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    usuario->anadirTexto("nombreNuevo", nombre);
    usuario->anadirTexto("passNuevo", repetida);
    usuario->anadirEntero("invitado", 1);
    nombreEnviado_ = nombre;
    enviar(*usuario, &PantallaAjustesUsuario::repuestaCambioInvitadoPorUsuarioServidor);
}

void PantallaAjustesUsuario::enviar(Usuario& usuario,
                                    void (PantallaAjustesUsuario::*respuesta)(eng::HttpClient*,
                                                                              eng::HttpResponse*)) {
    mostrarCargando();
    Cuenta::enviar(this, usuario, respuesta);
}

// ---- replies

bool PantallaAjustesUsuario::aceptada(eng::HttpResponse* response) {
    ocultarCargando();
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    try {
        Utilidades::recibirDatos(response, usuario.get(), true);
        return true;
    } catch (const ErrorServidor&) {
        mostrarAlertaAjustesError(usuario->getMensaje().c_str(), false);
        return false;
    }
}

void PantallaAjustesUsuario::repuestaUsuarioServidor(eng::HttpClient*, eng::HttpResponse* response) {
    if (!aceptada(response)) return;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombreEnviado_);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, mailEnviado_);
    mostrarAlertaAjustesError("MAIL_CAMBIADO", false);
}

void PantallaAjustesUsuario::repuestaCambioClaveServidor(eng::HttpClient*, eng::HttpResponse* response) {
    if (!aceptada(response)) return;
    mostrarAlertaAjustesError("CLAVE_CAMBIADA", false);
}

void PantallaAjustesUsuario::repuestaCambioInvitadoPorUsuarioServidor(eng::HttpClient*,
                                                                      eng::HttpResponse* response) {
    if (!aceptada(response)) return;
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, nombreEnviado_);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    // A named user now: the settings menu opens anew, and its user row shows the named-user form.
    Pantallas::ir(Pantallas::ajustes());
}

// ---- error popup

void PantallaAjustesUsuario::mostrarAlertaAjustesError(const char* clave, bool) {
    if (!levantarModal(hayPopupAjustesError)) return;
    verCampos(false);

    capaAjustesError = eng::LayerColor::create({0, 0, 0, 155}, tamVisible.width, tamVisible.height);
    addChild(capaAjustesError, Z_POPUP);
    retenerToques(capaAjustesError);
    eng::Layer* ventana = eng::Layer::create();
    ventana->setPosition(0, 0);
    capaAjustesError->addChild(ventana);
    Piezas::imagen(ventana, "pop_ventana.png", {240, 500});
    Piezas::Estilo estilo;
    estilo.tamano = 30;
    estilo.caja = {400, 300};
    estilo.vertical = eng::TextVAlignment::Center;
    Piezas::etiqueta(ventana, T(clave), {240, 550}, estilo);
    eng::Sprite* boton = Piezas::boton(ventana, "bt_naranja.png", {240, 370}, T("aceptar"), 32, {240, 373});

    eng::LayerColor* capa = capaAjustesError;
    Piezas::escucharBotones({boton}, [this, capa, ventana](eng::Node*, eng::Touch*) {
        capa->removeChild(ventana, true);
        quitarHayPopupAjustesError(this);
        return true;
    });
}

void PantallaAjustesUsuario::quitarHayPopupAjustesError(eng::Node*) {
    hayPopupAjustesError = false;
    verCampos(true);
    if (capaAjustesError) {
        capaAjustesError->removeFromParentAndCleanup(true);
        capaAjustesError = nullptr;
    }
}

void PantallaAjustesUsuario::verCampos(bool visibles) {
    for (eng::EditBox* box : {editBoxUsuario, editBoxClaveNueva, editBoxClaveRepetir, editBoxCorreo, editBoxClave,
                              editBoxClaveAnterior})
        if (box) box->setVisible(visibles);
}

void PantallaAjustesUsuario::onCancel() {
    if (editBoxUsuario) editBoxUsuario->setVisible(true);
}
