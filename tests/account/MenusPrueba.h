// Shared by the tests of the menu, settings, statistics and ranking screens: the screen fixture with a player
// signed in and the links the game opens recorded, the screen now running, the log, and server replies written
// as the game server writes them.
#pragma once

#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "engine/base/Log.h"
#include "engine/system/OpenUrl.h"
#include "tests/support/PantallaTest.h"

namespace prueba {

class MenusTest : public test::PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        eng::setOpenUrlHandler([this](const std::string& url) {
            enlaces.push_back(url);
            return true;
        });
    }

    // The screen of type P that is running now; null when the running scene holds none.
    template <class P>
    P* actual() const {
        return h.scene() ? test::Harness::findType<P>(h.scene()) : nullptr;
    }
    // The name of the screen layer now running ("" when none).
    std::string pantallaActual() const {
        if (!h.scene() || h.scene()->getChildren().empty()) return "";
        return h.scene()->getChildren().front()->typeName();
    }
    // The road to that screen was taken: the screen runs now or, while it is not built, its road logged so.
    bool llegoA(const std::string& pantalla) const {
        return pantallaActual() == pantalla || enRegistro("Pantallas: sin construir " + pantalla);
    }
    static bool enRegistro(const std::string& linea) { return eng::LogSink::instance().contains(linea); }
    static void limpiarRegistro() { eng::LogSink::instance().clear(); }

    // An accepted reply with these members after "correcto" (a JSON object body without its braces).
    static std::string aceptada(const std::string& miembros = "") {
        return R"({"correcto":"true")" + (miembros.empty() ? "" : "," + miembros) + "}";
    }
    // A refused reply with the server's message key.
    static std::string rechazada(const std::string& mensaje) {
        return R"({"correcto":"false","mensaje":")" + mensaje + R"("})";
    }

    // The envelope every request ends with, for the signed-in player of iniciarSesion.
    static test::Cuerpo conSobre(test::Cuerpo miembros) {
        miembros.emplace_back("version", "2");
        miembros.emplace_back("deviceID", "dispositivo-1");
        miembros.emplace_back("token", "sesion-1");
        return miembros;
    }

    std::vector<std::string> enlaces;
};

}  // namespace prueba
