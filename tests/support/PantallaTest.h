// The fixture of every screen test: the headless driver with the launch's own engine set-up (view, design
// surface, lookup folders, first-run defaults), the scripted Java layer, HTTP transport and audio, the log
// captured; opening a screen, letting what is in flight land, advancing until a condition holds, and a
// screenshot of the frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "dialogs/Alertas.h"
#include "engine/director/Director.h"
#include "tests/support/Harness.h"
#include "tests/support/Peticiones.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/ScriptedJava.h"
#include "tests/support/SeVe.h"
#include "tests/support/TablaElementos.h"

namespace test {

// The signed-in player of iniciarSesion().
constexpr int ID_JUGADOR = 7;

class PantallaTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The player's user id (ID_JUGADOR), device id and session token, as a sign-in leaves them.
    static void iniciarSesion();
    // A text of the string table.
    static std::string T(const char* clave);

    // Runs the scene (or replaces the running one with it), steps until it is the running scene (a frame at
    // least) and hands it back; fails the test when it never comes.
    eng::Scene* abrirEscena(eng::Scene* escena, std::source_location donde = std::source_location::current());
    // The same with Pantalla::createScene(args...), handing back the first Pantalla in the scene (null, and the
    // test failed, when there is none).
    template <class Pantalla, class... A>
    Pantalla* abrir(A&&... args) {
        eng::Scene* escena = abrirEscena(Pantalla::createScene(std::forward<A>(args)...));
        auto* pantalla = escena ? Harness::findType<Pantalla>(escena) : nullptr;
        if (escena && !pantalla) ADD_FAILURE() << "the scene opened holds no screen of that type";
        return pantalla;
    }

    // Steps frames until every reply the scripted server gave and every answer of the Java layer has been
    // handled, with nothing left on the main-thread queue (a reply that starts another answered request waits
    // for that one too); at once when nothing is in flight. Fails the test if it never settles.
    void aterrizar(std::source_location donde = std::source_location::current());
    // Steps frames until `cond` holds: the game time it first held at, nullopt when `maxSegundos` of game time
    // (or as many frames, while paused) passed first. Checked before any frame.
    std::optional<double> hastaQue(const std::function<bool()>& cond, double maxSegundos = 30);
    // Game seconds since the test started.
    double ahora() const;
    // Steps until the scripted server holds a request not yet answered (a resend comes after a growing wait, a
    // whole cycle of them within Utilidades::CICLO_REENVIOS); fails the test when none comes.
    void esperarPeticion(std::source_location donde = std::source_location::current());
    // After a failed reply: steps until no resend waits to go out on any screen of the running scene.
    void dejarReenviar();
    // A screen of that type (its typeName) is in the running scene.
    bool abierta(const std::string& pantalla) const {
        return h.find([&](eng::Node* n) { return n->typeName() == pantalla; }) != nullptr;
    }

    // Until the screen's popup window has settled at its place (it drops in with an overshoot); until no popup
    // is up on it (its close sequence has run and handed its code to the screen). Each fails the test otherwise.
    void asentarPopup(const Alertas* pantalla, std::source_location donde = std::source_location::current());
    void esperarCierre(const Alertas* pantalla, std::source_location donde = std::source_location::current());

    // The log lines of pictures, sheet frames or fonts the asset pack does not have.
    static std::vector<std::string> faltanEnElPaquete();

    // The current frame as TEST_OUTPUT_DIR/<nombre>.png.
    void captura(const std::string& nombre, std::source_location donde = std::source_location::current());

    Harness h;
    std::shared_ptr<ScriptedJava> java = ScriptedJava::install();
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    std::shared_ptr<RecordingAudio> audio = RecordingAudio::install();

private:
    size_t respuestasAterrizadas_ = 0;  // the Java layer's replies handled by the last aterrizar
};

}  // namespace test
