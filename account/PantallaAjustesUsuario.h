// PantallaAjustesUsuario: the account settings of the signed-in player, reached from the settings menu. A named
// user changes name and e-mail (confirmed with the password) or the password; a guest turns the account into a
// named one. Every outcome, success or failure, shows in the screen's own error popup; nothing is resent.
#pragma once

#include <string>

#include "core/Usuario.h"
#include "dialogs/Alertas.h"

class PantallaAjustesUsuario : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaAjustesUsuario* create();
    bool init() override;
    std::string typeName() const override { return "PantallaAjustesUsuario"; }

    // Validate and send the three actions.
    void mandarUsuarioServidor();
    void mandarCambioClaveServidor();
    void mandarCambioInvitadoPorUsuarioServidor();
    // Their replies.
    void repuestaUsuarioServidor(eng::HttpClient* client, eng::HttpResponse* response);
    void repuestaCambioClaveServidor(eng::HttpClient* client, eng::HttpResponse* response);
    void repuestaCambioInvitadoPorUsuarioServidor(eng::HttpClient* client, eng::HttpResponse* response);

    // The error popup with the text of `clave`; while it is up a second one is dropped. The bool plays no part.
    void mostrarAlertaAjustesError(const char* clave, bool);
    // Closes the error popup; the boxes come back.
    void quitarHayPopupAjustesError(eng::Node* pantalla);

    // The screen opens no shared popup: only the name box comes back here.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Fields, in this order; a box the form lacks stays null.
    eng::EditBox* editBoxUsuario = nullptr;
    eng::EditBox* editBoxClaveNueva = nullptr;
    eng::EditBox* editBoxClaveRepetir = nullptr;
    eng::EditBox* editBoxCorreo = nullptr;
    eng::EditBox* editBoxClave = nullptr;
    eng::EditBox* editBoxClaveAnterior = nullptr;
    bool hayPopupAjustesError = false;
    eng::LayerColor* capaAjustesError = nullptr;

private:
    void formularioInvitado();
    void formularioUsuario();
    bool tocar(eng::Node* boton);
    void teclaAtras();
    // Every box of the form shown or hidden.
    void verCampos(bool visibles);
    // The loading overlay and the request, its reply bound to `respuesta` of this screen.
    void enviar(Usuario& usuario, void (PantallaAjustesUsuario::*respuesta)(eng::HttpClient*, eng::HttpResponse*));
    // The reply check of the three handlers: false, with the error popup up, when the reply failed.
    bool aceptada(eng::HttpResponse* response);

    eng::Node* btVolver_ = nullptr;
    eng::Node* btUsuario_ = nullptr;
    eng::Node* btClave_ = nullptr;
    eng::Node* btInvitado_ = nullptr;
    // What the last name and mail change sent: stored once the server accepts it.
    std::string nombreEnviado_;
    std::string mailEnviado_;
};
