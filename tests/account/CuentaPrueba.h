// The fixture of the start-up and account screen tests, on the screen fixture: a cold start of the application,
// the screen of the running scene, the server's replies, the form's boxes and alerts, and a screen's children
// checked row by row with everything the account screens' tables give (boxes, alignment, colour, input boxes,
// the white panel).
#pragma once

#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"
#include "tests/support/PantallaTest.h"

namespace test {

// One row of a screen's element table, in the order the screen adds its children: a picture (by image name), a
// label (by text, with its font, size, box, alignment and colour), an input box (by placeholder, with its box,
// length and kind) or a colour layer (white, by size). A row marked `dentro` is the only child of the row before
// it (a button's caption).
struct Fila {
    enum class Tipo { Imagen, Texto, Campo, Capa } tipo;
    std::string contenido;
    eng::Vec2 pos;
    float rotacion = 0;
    Piezas::Estilo estilo{};  // labels; its box is also an input box's or the panel's size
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
// Every child of `raiz`, in order, against the rows (and no child more).
void comprobarHijos(const eng::Node* raiz, const std::vector<Fila>& filas);

class CuentaTest : public PantallaTest {
protected:
    // A cold start: the application's launch, whose first scene is the splash.
    void arrancar();
    // The screen layer of the running scene when it is a P (null otherwise).
    template <class P>
    P* pantalla() const {
        eng::Scene* escena = h.scene();
        if (!escena || escena->getChildren().empty()) return nullptr;
        return dynamic_cast<P*>(escena->getChildren().front());
    }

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
    // The alert's text shows (within the half second of its slide).
    bool alertaCon(const std::string& clave);
    // The screen's alert closed by its button, once its window has settled.
    void cerrarAlerta(Alertas* pantalla);
    // Past the 0.2 s of a popup's close and the 0.3 s of its slide.
    void asentar() { h.advance(0.4); }
};

}  // namespace test
