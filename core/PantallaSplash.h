// PantallaSplash: the first scene after launch. It shows the splash picture for half a second, then sends the
// player on: to the entry screen, after asking the Java side for the device identity, when nobody is signed in;
// otherwise to the match a pending push notification names, or to the main screen.
#pragma once

#include "engine/resources/Value.h"
#include "engine/scene/Scene.h"

class PantallaSplash : public eng::Layer {
public:
    // The bridge group of the splash's replies.
    static constexpr const char* GRUPO_SELECTORES = "PantallaSplashSelectors";
    // Seconds on the splash, and of the fade to the next screen.
    static constexpr float ESPERA = 0.5f;
    static constexpr float FUNDIDO = 0.5f;
    // Seconds the splash waits for the notification reply before it goes on to the main screen.
    static constexpr float ESPERA_NOTIFICACION = 5.0f;

    static eng::Scene* scene();
    static PantallaSplash* create();
    ~PantallaSplash() override;
    bool init() override;
    std::string typeName() const override { return "PantallaSplash"; }

    void salir();
    void recibirNotificacion(eng::Node* nodo, const eng::Value& valor);
    void getUID(eng::Node* nodo, const eng::Value& valor);

    // The device identity of a "getUID" reply into the store: its "locale" as the country, its "UID" as the
    // device id. A value that is not a map stores nothing.
    static void guardarIdentidad(const eng::Value& valor);

private:
    // No notification pending (or no answer): the main screen, through black.
    void irPrincipal();
};
