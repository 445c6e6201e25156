// PantallaAjustes: the settings menu of the options menu. Three rows: the user settings, the game and
// notification settings, and log-out, which happens at once, with no confirmation and no request: the Java side
// stops this user's push notifications, the local store forgets everything but the device, and the entry
// screen opens.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaAjustes : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaAjustes* create();
    bool init() override;
    std::string typeName() const override { return "PantallaAjustes"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    bool tocar(eng::Node* boton);
    // Forgets the signed-in user and opens the entry screen; once per screen, however many touches reach it
    // before the scene is replaced.
    void cerrarSesion();

    eng::Node* btVolver_ = nullptr;
    eng::Node* btUsuario_ = nullptr;
    eng::Node* btJuego_ = nullptr;
    eng::Node* btSalir_ = nullptr;
    bool sesionCerrada_ = false;
};
