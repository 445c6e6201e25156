// The fixture of the start-up and account screen tests: the app package with the launch's lookup folders, the
// 480 x 800 view, scripted Java layer, server and audio, the first-run defaults; a cold start of the
// application; the screen in the running scene; waiting on game time; the server's replies; a screen's element
// table checked row by row; and a screenshot of each screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/UtilidadesTexto.h"
#include "dialogs/Alertas.h"
#include "engine/base/Log.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/dialogs/SesionPrueba.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/ScriptedJava.h"

namespace test {

// One row of a screen's element table, in the order the screen adds its children: a picture (by image name), a
// label (by text, with its font, size, box, alignment and colour), an input box (by placeholder, with its box,
// length and kind) or a colour layer (by colour and size). A row marked `dentro` is the only child of the row
// before it (a button's caption).
struct Fila {
    enum class Tipo { Imagen, Texto, Campo, Capa } tipo;
    std::string contenido;
    eng::Vec2 pos;
    float rotacion = 0;
    const char* fuente = nullptr;
    float tamano = 0;
    eng::Size caja{};
    eng::TextHAlignment alineacion = eng::TextHAlignment::Center;
    eng::TextVAlignment vertical = eng::TextVAlignment::Top;
    eng::Color3B color = eng::Color3B::white();
    int maximo = 0;
    int tipoCampo = 0;
    bool dentro = false;
};
Fila imagen(const std::string& nombre, eng::Vec2 pos, float rotacion = 0);
Fila texto(const std::string& texto, eng::Vec2 pos, const char* fuente, float tamano, eng::Size caja = {},
           eng::TextHAlignment alineacion = eng::TextHAlignment::Center,
           eng::TextVAlignment vertical = eng::TextVAlignment::Top, eng::Color3B color = eng::Color3B::white());
// A button's caption: bold, white, no box, a child of the button.
Fila rotulo(const std::string& texto, eng::Vec2 pos, float tamano);
// A form's field label: regular 28, black, in a 400 x 50 box, left and top.
Fila etiquetaCampo(const std::string& texto, eng::Vec2 pos);
Fila campo(const std::string& placeholder, eng::Vec2 pos, int maximo, int tipo);
Fila capaBlanca(eng::Vec2 esquina, eng::Size tam);
// The children of `raiz`, in order, against the rows.
void comprobarTabla(const eng::Node* raiz, const std::vector<Fila>& filas);

// Shown: visible all the way up to the running scene.
bool seVe(const eng::Node* nodo);

class CuentaTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The string-table text of a key.
    static std::string T(const char* clave) { return Utilidades::obtenerCadenaIdioma(clave); }

    // A cold start: the application's launch, whose first scene is the splash.
    void arrancar();
    // Runs T::createScene() (in place of the running scene) and hands back the new screen.
    template <class P>
    P* abrir() {
        abrirEscena(P::createScene());
        return pantalla<P>();
    }
    void abrirEscena(eng::Scene* escena);
    // The screen layer of the running scene when it is a P (null otherwise).
    template <class P>
    P* pantalla() const {
        eng::Scene* escena = h.scene();
        if (!escena || escena->getChildren().empty()) return nullptr;
        return dynamic_cast<P*>(escena->getChildren().front());
    }

    // Steps frames until every reply handed to the engine (server and bridge) has been handled.
    void aterrizar();
    // Steps frames until `cond` holds, for at most `maxSegundos` of game time; the game time when it first held.
    std::optional<double> hastaQue(const std::function<bool()>& cond, double maxSegundos = 10);
    double ahora() const { return static_cast<double>(h.timeMicros()) / 1e6; }

    // The oldest request the server holds, answered with this body (or failed), then landed.
    void responder(const std::string& cuerpo);
    void fallar();
    // The server's requests of that action, in the order sent.
    std::vector<ScriptedHttp::Request> peticiones(const char* accion) const { return deAccion(*http, accion); }
    // The log holds this line.
    static bool registrado(const std::string& linea) { return eng::LogSink::instance().contains(linea); }
    // The main screen's road was taken (it is not built here).
    static bool fueAPrincipal() { return registrado("Pantallas: sin construir PantallaPrincipal"); }

    // Types the texts into the boxes, one each.
    void escribir(const std::vector<eng::EditBox*>& campos, const std::vector<std::string>& textos);
    // Every box shown (or every box hidden).
    static bool camposVisibles(const std::vector<eng::EditBox*>& campos, bool visibles);
    // The screen's alert closed by its button, once its window has settled.
    void cerrarAlerta(Alertas* pantalla);

    // The alert's text is up.
    bool alertaCon(const std::string& clave) const;
    // Past the 0.2 s of a popup's close and the 0.3 s of its slide.
    void asentar() { h.advance(0.4); }

    // The screenshot of the running scene into the build's test output.
    void captura(const std::string& nombre);

    Harness h;
    std::shared_ptr<ScriptedJava> java = ScriptedJava::install();
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    std::shared_ptr<RecordingAudio> audio = RecordingAudio::install();
};

}  // namespace test
