// The fixture of the start-up and account screen tests, on the screen fixture: a cold start of the application,
// the screen of the running scene, the server's replies, the form's boxes and alerts, and a screen's children
// and the shapes of the forms' element tables.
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
#include "tests/support/TablaElementos.h"

namespace test {

// A form's field label: regular 28, black, in a 400 x 50 box, left and top.
Elemento etiquetaCampo(const std::string& texto, eng::Vec2 pos);
// A form's input box: 400 x 50.
Elemento campoFormulario(const std::string& placeholder, eng::Vec2 pos, int maximo, int tipo);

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
    // The main screen is the running screen, or the one on its way in (through a fade).
    bool fueAPrincipal() const {
        const eng::Scene* entrante = eng::Director::instance().getPendingScene();
        if (entrante && !entrante->getChildren().empty())
            return entrante->getChildren().front()->typeName() == "PantallaPrincipal";
        return abierta("PantallaPrincipal");
    }

    // Types the texts into the boxes, one each.
    void escribir(const std::vector<eng::EditBox*>& campos, const std::vector<std::string>& textos);
    // Every box shown (or every box hidden).
    static bool camposVisibles(const std::vector<eng::EditBox*>& campos, bool visibles);
    // The alert's text shows (within the half second of its slide).
    bool alertaCon(const std::string& clave);
    // The screen's alert closed by its button, once its window has settled.
    void cerrarAlerta(Alertas* pantalla);
};

}  // namespace test
