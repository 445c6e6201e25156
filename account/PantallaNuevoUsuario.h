// PantallaNuevoUsuario: creates an account from a user name, a password typed twice and an optional e-mail
// address ("crear_usuario_sin_correo"), stores the new identity and opens the main screen. Failures are sent
// again silently up to 20 times before the server's message shows. The back icon and the back key go to the
// entry screen.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaNuevoUsuario : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaNuevoUsuario* create();
    bool init() override;
    std::string typeName() const override { return "PantallaNuevoUsuario"; }

    void recibirNuevoUsuario(eng::HttpClient* client, eng::HttpResponse* response);

    // The alert is gone: the boxes come back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Resends of the request since the last tap of the play button.
    int reintentos = 0;
    eng::EditBox* editBoxUsuario = nullptr;
    eng::EditBox* editBoxClave = nullptr;
    eng::EditBox* editBoxClaveRepetir = nullptr;
    eng::EditBox* editBoxCorreo = nullptr;

private:
    void tocarBoton(eng::Node* boton);
    void enviar();
    // The request with the texts validated at the tap (the same texts on every resend).
    void pedirAlta();
    // Boxes hidden, then the alert of `clave`.
    void alerta(const std::string& clave);

    eng::Node* btVolver_ = nullptr;
    eng::Node* btJugar_ = nullptr;
    std::string nombre_;
    std::string clave_;
    std::string correo_;
};
