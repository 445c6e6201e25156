// PantallaAjustes: the settings menu of the options menu. Three rows: the user settings, the game and
// notification settings, and log-out. Log-out first sends the plays of this user that the server has not
// accepted yet (under the loading overlay, ESPERA_JUGADAS seconds at most); one that cannot be sent is the
// player's to give up or keep: log out all the same, or stay signed in. Then the Java side stops this user's
// push notifications, the local store forgets everything but the device, and the entry screen opens.
#pragma once

#include <string>
#include <vector>

#include "dialogs/Alertas.h"

class PantallaAjustes : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaAjustes* create();
    bool init() override;
    std::string typeName() const override { return "PantallaAjustes"; }

    // Seconds log-out waits for the plays still to be sent before it asks the player.
    static constexpr float ESPERA_JUGADAS = 10;
    static constexpr int TAG_ESPERA_JUGADAS = 0x5A1E;

    // A play could not be sent: cancel stays signed in, confirm logs out and gives it up.
    void onCancel() override {}
    void onConfirmar() override { cerrarSesion(); }
    void onAceptarComodin() override {}

private:
    bool tocar(eng::Node* boton);
    // The log-out row: the plays still to be sent go first, then cerrarSesion.
    void salirDeLaCuenta();
    void enviarSiguienteJugada();
    // The reply of send number `envio` (a later send, or none now, makes it late).
    void jugadaRespondida(int envio);
    // A play did not reach the server: the overlay goes and the player is asked.
    void jugadaSinEnviar();
    // Forgets the signed-in user and opens the entry screen; once per screen, however many touches reach it
    // before the scene is replaced.
    void cerrarSesion();

    // The matches whose plays are still to be sent, the next first.
    std::vector<std::string> jugadasPorEnviar_;
    int envio_ = 0;

    eng::Node* btVolver_ = nullptr;
    eng::Node* btUsuario_ = nullptr;
    eng::Node* btJuego_ = nullptr;
    eng::Node* btSalir_ = nullptr;
    bool sesionCerrada_ = false;
};
