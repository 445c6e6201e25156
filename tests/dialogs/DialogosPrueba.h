// The fixture of the popup tests: the app package built from the manifest, the 480 x 800 view, scripted Java
// layer, HTTP transport and audio, the first-run defaults, and a bare screen running in its scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/PantallaPrueba.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/ScriptedJava.h"

namespace test {

class DialogosTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
        eng::FileUtils::setSearchPaths({"img", "fonts"});
        eng::View* view = eng::View::create("borvaLuneta", eng::Rect(0, 0, 480, 800));
        view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
        h.director().setView(view);
        BDLocal::guardarValoresIniciales();
        eng::LogSink::instance().capture(true, true);
    }

    // Runs a new bare screen.
    void abrirPantalla(bool conBanner = false) {
        eng::Scene* escena = PantallaPrueba::createScene(&pantalla, conBanner);
        if (h.scene())
            h.director().replaceScene(escena);
        else
            h.director().runWithScene(escena);
        h.step();
    }

    // Long enough for a sliding window to settle in its place.
    void asentar() { h.advance(0.4); }
    // Past the 0.2 s of a close sequence.
    void cerrar() { h.advance(0.25); }

    // The colour layers of this opacity hanging from the screen (the dark layers of popups and overlays).
    std::vector<eng::LayerColor*> capas(uint8_t opacidad) const {
        std::vector<eng::LayerColor*> out;
        for (eng::Node* hijo : pantalla->getChildren())
            if (auto* capa = dynamic_cast<eng::LayerColor*>(hijo); capa && capa->getOpacity() == opacidad)
                out.push_back(capa);
        return out;
    }
    static std::string T(const char* clave) { return Utilidades::obtenerCadenaIdioma(clave); }
    // The label of the text, and the sprite of the image, anywhere in the running scene (null when none).
    eng::Label* texto(const std::string& s) const { return h.findByText(s); }
    eng::Sprite* imagen(const std::string& nombre) const { return h.findByImage(nombre); }
    size_t listeners() { return h.director().getEventDispatcher().listenerCount(); }

    Harness h;
    std::shared_ptr<ScriptedJava> java = ScriptedJava::install();
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    std::shared_ptr<RecordingAudio> audio = RecordingAudio::install();
    PantallaPrueba* pantalla = nullptr;
};

}  // namespace test
