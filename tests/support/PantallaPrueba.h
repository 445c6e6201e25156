// A bare screen on Alertas for tests of the popups: it counts the close hooks that reach it, the taps its own
// full-screen listener takes (ignored while a popup or the loading overlay is up) and its own back action.
#pragma once

#include <vector>

#include "dialogs/Alertas.h"

namespace test {

class PantallaPrueba : public Alertas {
public:
    // A scene holding a new screen; the screen is handed back through `pantalla`. A screen `conBanner` shows the
    // ad banner: the back key makes it visible again before it closes a popup.
    static eng::Scene* createScene(PantallaPrueba** pantalla = nullptr, bool conBanner = false);
    static PantallaPrueba* create(bool conBanner = false);
    bool init(bool conBanner);
    std::string typeName() const override { return "PantallaPrueba"; }

    void onCancel() override { ++cancelados; }
    void onConfirmar() override { ++confirmados; }
    void onAceptarComodin() override { ++comodines; }
    void mostrarChat(int idAmigo) override;

    int cancelados = 0;
    int confirmados = 0;
    int comodines = 0;
    std::vector<int> chatsPedidos;
    // Taps on the screen itself that it acted on, and its own back action.
    int toques = 0;
    int atrasPropios = 0;
};

}  // namespace test
