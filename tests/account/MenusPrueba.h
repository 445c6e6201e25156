// Shared by the tests of the menu, settings, statistics and ranking screens: the screen fixture with a player
// signed in and the links the game opens recorded, the screen now running, the log, and server replies written
// as the game server writes them.
#pragma once

#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "dialogs/Piezas.h"
#include "engine/base/Log.h"
#include "engine/system/OpenUrl.h"
#include "tests/support/PantallaTest.h"

namespace prueba {

constexpr eng::Color3B NEGRO{0, 0, 0};
constexpr eng::Color3B BLANCO{255, 255, 255};

// Rows of element tables: a black regular text, left and top in its box (or with none).
inline test::Elemento negro(const std::string& texto, eng::Vec2 pos, float tamano, eng::Size caja = {},
                            eng::TextHAlignment alineacion = eng::TextHAlignment::Left) {
    return test::texto(texto, pos, Piezas::REGULAR, tamano, caja, alineacion, eng::TextVAlignment::Top, NEGRO);
}
// The frame of the menu screens: background, header, the title in bold white, back icon, the top edge turned.
inline std::vector<test::Elemento> marco(const std::string& titulo, float tamano = 40) {
    return {test::imagen("fondo.jpg", {240, 400}), test::imagen("cabecera.png", {240, 762}),
            test::texto(titulo, {240, 765}, Piezas::BOLD, tamano), test::imagen("ico_volver.png", {40, 762}),
            test::imagen("pie.png", {240, 705}, 180)};
}
// The rows appended to a table.
inline std::vector<test::Elemento> mas(std::vector<test::Elemento> tabla,
                                       const std::vector<test::Elemento>& filas) {
    tabla.insert(tabla.end(), filas.begin(), filas.end());
    return tabla;
}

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
    // The road to that screen was taken: the screen runs now.
    bool llegoA(const std::string& pantalla) const { return pantallaActual() == pantalla; }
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
