// PantallaMenu: the options menu of the main screen. Six rows: the settings menu, the friends and rivals menu,
// the player's statistics, the finished matches, the rankings, and the game's two social pages. No request, no
// popup, no loading overlay of its own; a tap acts on touch down, without a pulse.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaMenu : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaMenu* create();
    bool init() override;
    std::string typeName() const override { return "PantallaMenu"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    bool tocar(eng::Node* boton);

    eng::Node* btVolver_ = nullptr;
    eng::Node* btAjustes_ = nullptr;
    eng::Node* btAmigos_ = nullptr;
    eng::Node* btEstadisticas_ = nullptr;
    eng::Node* btTerminadas_ = nullptr;
    eng::Node* btRanking_ = nullptr;
    eng::Node* btFacebook_ = nullptr;
    eng::Node* btTwitter_ = nullptr;
};
