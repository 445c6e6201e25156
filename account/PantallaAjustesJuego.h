// PantallaAjustesJuego: the game and notification settings. Each setting is a check box over a flag of the local
// store; the notification settings are also passed on to the Java layer. While notifications are off, the five
// detailed settings and the ringtone button are invisible and a touch on them changes nothing.
#pragma once

#include <string>
#include <vector>

#include "dialogs/Alertas.h"

namespace eng {
class Sprite;
}

class PantallaAjustesJuego : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaAjustesJuego* create();
    bool init() override;
    std::string typeName() const override { return "PantallaAjustesJuego"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The fade of the detailed settings when notifications are turned off or on.
    static constexpr float DURACION_FUNDIDO = 0.2f;
    // The fade's action tag: a new fade replaces one still running.
    static constexpr int TAG_FUNDIDO = 0x5110;

private:
    // What a check box is: a plain setting, the main switch of the notifications, or a setting that follows it.
    enum class Tipo { Simple, Principal, Dependiente };
    // A check box and the store flag and bridge message it stands for (no message: "").
    struct Casilla {
        eng::Sprite* sprite;
        Tipo tipo;
        const char* clave;
        const char* mensaje;
        const char* parametro;
    };

    void tocar(eng::Node* boton);
    // Stores the flag's opposite and shows it on the box; the new value.
    static bool alternar(const Casilla& casilla);
    // The detailed settings fade in or out.
    void fundirDependientes(bool aparecer);
    // Adds a node that follows the main switch.
    eng::Node* dependiente(eng::Node* nodo);

    eng::Node* btVolver_ = nullptr;
    eng::Node* btTono_ = nullptr;
    std::vector<Casilla> casillas_;
    std::vector<eng::Node*> dependientes_;
};
