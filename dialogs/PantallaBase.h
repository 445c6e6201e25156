// PantallaBase: the base layer of every screen. It gives the screen layer its tag and, when the application
// comes back to the foreground, asks the Java layer for a pending push notification and opens what it names.
#pragma once

#include "engine/resources/Value.h"
#include "engine/scene/Scene.h"

class PantallaBase : public eng::Layer {
public:
    // The bridge group of the notification reply.
    static constexpr const char* GRUPO_SELECTORES = "PantallaBaseSelectors";

    // Tags the layer with TAG_PANTALLA; nothing else (the engine's own layer set-up is not run).
    bool init() override;
    std::string typeName() const override { return "PantallaBase"; }

    // Registers the reply "recibirNotificacion" and sends "mirarNotificacion". The scene plays no part.
    void mirarNotificacion(eng::Scene* escena);
    // The bridge reply: a map opens the screen its "ID_PARTIDA" names (the main screen without one); anything
    // else changes nothing.
    void recibirNotificacion(eng::Node* nodo, const eng::Value& valor);

    // The resume rule's call on a screen layer: when `capa` is a PantallaBase, logs "mira notificacion", calls
    // its mirarNotificacion and answers true; otherwise answers false.
    static bool atenderRegreso(eng::Node* capa, eng::Scene* escena);
};
