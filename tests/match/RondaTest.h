// The fixture of the round tests: the launch's search paths and view, the first-run defaults and a signed-in
// player, scripted Java layer, HTTP and audio, a match to play, and the test round running in its scene.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/DatosPartida.h"
#include "core/JugadaGuardada.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "tests/dialogs/SesionPrueba.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/RondaPrueba.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/ScriptedJava.h"

namespace test {

constexpr const char* ID_PARTIDA = "p-31";
constexpr int RONDA = 2;

// An accepted play reply: the match object after the play, as the server sends it.
inline std::string partidaAceptada(const char* idPartida = ID_PARTIDA) {
    return std::string(R"({"correcto":"true","mensaje":"ok","idPartida":")") + idPartida +
           R"(","estado":"1","tuturno":0,"ronda":"3","nombreContrincante":"Ana","jugador2":{}})";
}
inline std::string rechazo(const char* mensaje) {
    return std::string(R"({"correcto":"false","mensaje":")") + mensaje + "\"}";
}

class RondaTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
        eng::FileUtils::setSearchPaths({"img", "img/juego1", "img/juego2", "img/juego3", "img/juego4",
                                        "img/juego5", "img/juego6", "img/letras_tablero", "fonts"});
        eng::View* view = eng::View::create("borvaLuneta", eng::Rect(0, 0, 480, 800));
        view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
        h.director().setView(view);
        BDLocal::guardarValoresIniciales();
        iniciarSesion();
        eng::LogSink::instance().capture(true, true);
        partida = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
        partida->idPartida = ID_PARTIDA;
        partida->ronda = RONDA;
    }

    // Runs a new test round of that form on the match; the round's layer.
    RondaPrueba* abrir(RondaPrueba::Forma forma = {}) {
        eng::Scene* escena = RondaPrueba::createScene(partida.get(), forma);
        if (h.scene())
            h.director().replaceScene(escena);
        else
            h.director().runWithScene(escena);
        h.step();
        ronda = dynamic_cast<RondaPrueba*>(escena->getChildByTag(TAG_PANTALLA));
        return ronda;
    }
    RondaPrueba* abrirTablero(bool solo = false) {
        RondaPrueba::Forma forma;
        forma.numJuego = -1;
        forma.conTeclado = forma.conBorrar = true;
        forma.desplazamientoY = 75;
        forma.tiempo = 180;
        forma.jugarSolo = solo;
        return abrir(forma);
    }

    // Game seconds stepped so far.
    double ahora() const { return static_cast<double>(h.timeMicros()) / 1e6; }
    // Steps frames until `cond` holds (at most `maxSegundos`); the game time when it first held.
    std::optional<double> hastaQue(const std::function<bool()>& cond, double maxSegundos = 60) {
        const double fin = ahora() + maxSegundos;
        while (!cond()) {
            if (ahora() > fin) return std::nullopt;
            h.step();
        }
        return ahora();
    }
    // Steps until a reply that was answered has reached the round.
    void aterrizar() { h.step(3); }

    // The requests of that action, and the last of them answered.
    std::vector<ScriptedHttp::Request> jugadas(const char* accion = "toma_jugada") const {
        return deAccion(*http, accion);
    }
    void responderUltima(const std::string& cuerpo) {
        ASSERT_GT(http->count(), 0u);
        http->answer(http->count() - 1, cuerpo);
        aterrizar();
    }

    // The player goes to the background for this many seconds and comes back.
    void salirYVolver(int segundos) {
        app->applicationDidEnterBackground();
        h.setWallClock(h.wallClock() + segundos);
        app->applicationWillEnterForeground();
        h.step();
    }

    // The saved play of the match as JSON, and one of its integer members (-1 when none).
    static rapidjson::Document guardada(const char* idPartida = ID_PARTIDA) {
        rapidjson::Document d;
        d.Parse(JugadaGuardada::leer(idPartida).c_str());
        return d;
    }
    static int enteroGuardado(const char* miembro) {
        const rapidjson::Document d = guardada();
        return d.IsObject() && d.HasMember(miembro) && d[miembro].IsInt() ? d[miembro].GetInt() : -1;
    }

    bool registrado(const std::string& linea) const { return eng::LogSink::instance().contains(linea); }
    static std::string T(const char* clave) { return Utilidades::obtenerCadenaIdioma(clave); }
    void captura(const std::string& nombre) { EXPECT_NE(saveScreenshot("match_" + nombre), ""); }

    Harness h;
    std::shared_ptr<ScriptedJava> java = ScriptedJava::install();
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    std::shared_ptr<RecordingAudio> audio = RecordingAudio::install();
    Aplicacion* app = crearAplicacion();
    eng::RefPtr<DatosPartida> partida;
    RondaPrueba* ronda = nullptr;
};

}  // namespace test
