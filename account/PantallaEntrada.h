// PantallaEntrada: the screen shown while nobody is signed in. Four rows: sign in with Facebook, create an
// account, play as a guest, log in with an account. The guest and Facebook roads end here: the server gives the
// game account, the identity is stored and the main screen opens. Opening it seeds the first-run defaults again
// when they are missing (after a log-out).
#pragma once

#include "dialogs/Alertas.h"

class PantallaEntrada : public Alertas {
public:
    // The bridge group of the Facebook log-in's replies.
    static constexpr const char* GRUPO_SELECTORES = "PantallaEntradaSelectors";

    static eng::Scene* createScene();
    static PantallaEntrada* create();
    bool init() override;
    std::string typeName() const override { return "PantallaEntrada"; }

    // The guest account's reply.
    void recibirLoginInvitado(eng::HttpClient* client, eng::HttpResponse* response);
    // The Facebook road: the log-in on the Java side, its answers, then "login_fb" and its reply.
    void loginFB();
    void loginFBCompleto(eng::Node* nodo, const eng::Value& valor);
    void loginFBError(eng::Node* nodo, const eng::Value& valor);
    void recivirLoginFBCompleto(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Resends of the guest request since the last tap of its row.
    int reintentos = 0;

private:
    // The row the touch fell on.
    void tocarFila(eng::Node* fila);
    void pedirInvitado();
    // A "getUID" reply the splash did not live to take: the device identity is stored all the same.
    void esperarIdentidad();

    eng::Node* filaFacebook_ = nullptr;
    eng::Node* filaCrear_ = nullptr;
    eng::Node* filaInvitado_ = nullptr;
    eng::Node* filaAcceder_ = nullptr;
};
