// The fixture of the popup tests: the screen test fixture with a bare screen running in its scene.
#pragma once

#include <vector>

#include "core/BDLocal.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/PantallaTest.h"

namespace test {

class DialogosTest : public PantallaTest {
protected:
    // Runs a new bare screen.
    void abrirPantalla(bool conBanner = false) { pantalla = abrir<PantallaPrueba>(nullptr, conBanner); }

    // The bare screen's popup settled at its place; gone.
    void asentar(std::source_location donde = std::source_location::current()) { asentarPopup(pantalla, donde); }
    void esperarCierre(std::source_location donde = std::source_location::current()) {
        PantallaTest::esperarCierre(pantalla, donde);
    }
    // Past the close sequence, for what must not happen within it.
    void pasarCierre() { h.advance(Alertas::RETARDO_CIERRE + 0.05); }

    // The colour layers of this opacity hanging from the screen (the dark layers of popups and overlays).
    std::vector<eng::LayerColor*> capas(uint8_t opacidad) const {
        std::vector<eng::LayerColor*> out;
        for (eng::Node* hijo : pantalla->getChildren())
            if (auto* capa = dynamic_cast<eng::LayerColor*>(hijo); capa && capa->getOpacity() == opacidad)
                out.push_back(capa);
        return out;
    }
    // The label of the text, and the sprite of the image, anywhere in the running scene (null when none).
    eng::Label* texto(const std::string& s) const { return h.findByText(s); }
    eng::Sprite* imagen(const std::string& nombre) const { return h.findByImage(nombre); }
    size_t listeners() { return h.director().getEventDispatcher().listenerCount(); }

    PantallaPrueba* pantalla = nullptr;
};

}  // namespace test
