// PantallaMenuAmigosEnemigos: the small menu, reached from the options menu, that opens the player's friend list
// or rival list, each with its back set to return here.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class PantallaMenuAmigosEnemigos : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaMenuAmigosEnemigos* create();
    bool init() override;
    std::string typeName() const override { return "PantallaMenuAmigosEnemigos"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    bool tocar(eng::Node* nodo);

    eng::Sprite* btVolver_ = nullptr;
    eng::Sprite* filaAmigos_ = nullptr;
    eng::Sprite* filaEnemigos_ = nullptr;
};
