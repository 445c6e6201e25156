// PantallaLogin: signs an existing account in with its user name and password ("login"). Failures are sent
// again silently up to 20 times, but a wrong name or password ("error_login") is shown at once. The back arrow
// and the back key go to the entry screen; the red button to password recovery.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaLogin : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaLogin* create();
    bool init() override;
    std::string typeName() const override { return "PantallaLogin"; }

    void recibirLogin(eng::HttpClient* client, eng::HttpResponse* response);

    // The alert is gone: the boxes come back.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Resends of the log-in since the last tap of the play button.
    int reintentos = 0;
    eng::EditBox* editBoxUsuario = nullptr;
    eng::EditBox* editBoxClave = nullptr;

private:
    void tocarBoton(eng::Node* boton);
    void enviar();
    // The request with the texts validated at the tap (the same texts on every resend).
    void pedirLogin();
    // Boxes hidden, then the alert of `clave`.
    void alerta(const std::string& clave);

    eng::Node* btVolver_ = nullptr;
    eng::Node* btJugar_ = nullptr;
    eng::Node* btRecuperar_ = nullptr;
    std::string nombre_;
    std::string clave_;
};
