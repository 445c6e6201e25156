// PantallaRecuperarClave: asks the server to recover a forgotten password from the user name and the account's
// e-mail address ("recuperar_contrasena_con_correo") and shows the outcome. It never sends again by itself and
// stores nothing. The back icon goes to the log-in screen, the back key to the entry screen.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaRecuperarClave : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaRecuperarClave* create();
    bool init() override;
    std::string typeName() const override { return "PantallaRecuperarClave"; }

    void recibirLogin(eng::HttpClient* client, eng::HttpResponse* response);

    // The alert is gone: the boxes come back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    eng::EditBox* editBoxUsuario = nullptr;
    eng::EditBox* editBoxCorreo = nullptr;

private:
    void tocarBoton(eng::Node* boton);
    void enviar();

    eng::Node* btVolver_ = nullptr;
    eng::Node* btAceptar_ = nullptr;
};
