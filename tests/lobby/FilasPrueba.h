// Shared by the tests of the Facebook-friends, companion-platform friends and finished-matches screens, on the
// lobby lists' fixture: requests by URL (the avatar downloads and the companion endpoint), the items of a list
// view and their rows checked child by child, the screens' frame, and the roads and popups a list screen takes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "dialogs/Alertas.h"
#include "engine/base/Log.h"
#include "tests/lobby/ListasPrueba.h"
#include "tests/support/PantallaTest.h"

namespace test {

class FilasTest : public ListasTest {
protected:
    // The requests to the game server, in the order sent.
    std::vector<ScriptedHttp::Request> alServidor() const { return aUrl(Constantes::SERVER()); }
    std::vector<ScriptedHttp::Request> aUrl(const std::string& url) const {
        std::vector<ScriptedHttp::Request> out;
        for (const auto& r : http->requests())
            if (r.url == url) out.push_back(r);
        return out;
    }
    // The oldest request to `url` still held.
    std::optional<ScriptedHttp::Request> pendienteEn(const std::string& url) const {
        for (const auto& r : http->requests())
            if (r.url == url && r.state == ScriptedHttp::State::Pending) return r;
        return std::nullopt;
    }
    // The items of the screen's one list view (none without one).
    std::vector<eng::Node*> items() const {
        const auto* lista = h.findType<eng::ListView>();
        if (!lista) return {};
        return {lista->getItems().begin(), lista->getItems().end()};
    }
    // Taps an item of the list, and lets the frame of the tap end.
    void tocarItem(size_t i) {
        const auto todos = items();
        ASSERT_LT(i, todos.size());
        h.tap(todos[i]);
        h.step();
    }

    // Taps a button of the popup of `pantalla` once its window has settled, and waits until the popup is gone.
    void tocarEnPopup(Alertas* pantalla, eng::Node* Alertas::*boton) {
        ASSERT_TRUE(pantalla->hayPopup) << "no popup is up";
        asentarPopup(pantalla);
        ASSERT_NE(pantalla->*boton, nullptr);
        h.tap(pantalla->*boton);
        esperarCierre(pantalla);
    }

    // The frame of a list screen under the title `titulo` (bold, 36), as one table.
    void comprobarMarco(const eng::Node* pantalla, const std::string& titulo) const {
        comprobarTabla(pantalla, {
                                     {"fondo.jpg", {240, 400}},
                                     {"cabecera.png", {240, 762}},
                                     {titulo, {240, 765}, {}, "RobotoCondensed-Bold.ttf", 36},
                                     {"ico_volver.png", {40, 762}},
                                     {"pie.png", {240, 705}},
                                 });
        EXPECT_EQ(h.findByImage(pantalla, "pie.png")->getRotation(), 180);
    }
    // A row's name or the text of a row with nobody: 28, black, left aligned in 300 x 60 or centred in 480 x 60.
    static Elemento textoFila(const std::string& texto, eng::Vec2 pos, bool nadie = false) {
        return test::texto(texto, pos, "RobotoCondensed-Regular.ttf", 28,
                           nadie ? eng::Size(480, 60) : eng::Size(300, 60),
                           nadie ? eng::TextHAlignment::Center : eng::TextHAlignment::Left,
                           eng::TextVAlignment::Top, eng::Color3B::black());
    }
    // The rows of a list of users, one per name in order, each a button of the row picture without press zoom
    // at x 240 holding, in its own coordinates, the name at (xNombre, 20), then `resto`, and the section's edge
    // under the last row only. The rows are handed back.
    std::vector<eng::Node*> comprobarFilasUsuarios(const std::vector<std::string>& nombres, float xNombre,
                                                   const std::vector<Elemento>& resto = {}) const {
        const auto* lista = h.findType<eng::ListView>();
        EXPECT_NE(lista, nullptr);
        if (!lista) return {};
        EXPECT_EQ(lista->getPosition(), eng::Vec2(0, 90));
        EXPECT_EQ(lista->getContentSize(), eng::Size(480, 610));
        const auto filas = items();
        EXPECT_EQ(filas.size(), nombres.size());
        for (size_t i = 0; i < filas.size() && i < nombres.size(); ++i) {
            SCOPED_TRACE(nombres[i]);
            comprobarBotonFila(filas[i], "sec_listados.png");
            std::vector<Elemento> tabla = {textoFila(nombres[i], {xNombre, 20})};
            tabla.insert(tabla.end(), resto.begin(), resto.end());
            if (i + 1 == nombres.size()) tabla.push_back(test::imagen("pie.png", {240, -6}));
            comprobarHijos(filas[i], tabla);
        }
        return filas;
    }
    // The one row of a list of users with nobody in it.
    void comprobarFilaNadie() const {
        const auto filas = items();
        ASSERT_EQ(filas.size(), 1u);
        comprobarBotonFila(filas[0], "sec_listados.png");
        comprobarHijos(filas[0], {textoFila(T("error_buscar_amigos"), {240, 20}, true)});
    }
    // An item of a list: a button of this picture without press zoom, at x 240.
    static void comprobarBotonFila(const eng::Node* item, const char* imagen) {
        const auto* boton = dynamic_cast<const eng::Button*>(item);
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->imageName(), imagen);
        EXPECT_EQ(boton->getZoomScale(), 0);
        EXPECT_EQ(boton->getPosition().x, 240);
    }

    // Runs the gesture and the frame after it: whether it took the road to the screen `pantalla` (that screen
    // runs now).
    ::testing::AssertionResult llevaA(const char* pantalla, const std::function<void()>& gesto) {
        eng::LogSink::instance().clear();
        gesto();
        h.step();
        return abrio(pantalla);
    }

    // With a popup up the back key brings the banner back and closes the popup, staying on the screen; then it
    // leaves for `destino`.
    void atrasCierraElPopupYLuegoVaA(Alertas* pantalla, const char* destino) {
        ASSERT_TRUE(pantalla->hayPopup);
        java->clearMessages();
        EXPECT_FALSE(llevaA(destino, [&] { h.pressBack(); }));
        EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
        ASSERT_TRUE(hastaQue([&] { return !pantalla->hayPopup; }, 1));
        EXPECT_TRUE(llevaA(destino, [&] { h.pressBack(); }));
    }

    // The screen's popup text, shown or not.
    bool muestra(const std::string& texto) const { return h.findByText(texto) != nullptr; }
    bool logHa(const std::string& linea) const { return eng::LogSink::instance().contains(linea); }
};

}  // namespace test
