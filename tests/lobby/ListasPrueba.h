// Shared by the tests of the lobby's list screens: the screen fixture with a signed-in player, the game
// server's requests and their answers (the avatar downloads left aside), the items of a list view, a row's
// element table in the row's own coordinates, and the popups and roads a list screen takes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "dialogs/Alertas.h"
#include "engine/base/Log.h"
#include "tests/support/PantallaTest.h"

namespace test {

class ListaTest : public PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "Marta");
    }

    // The requests to the game server, in the order sent.
    std::vector<ScriptedHttp::Request> alServidor() const { return enviadas(Constantes::SERVER()); }
    std::vector<ScriptedHttp::Request> enviadas(const std::string& url) const {
        std::vector<ScriptedHttp::Request> out;
        for (const auto& r : http->requests())
            if (r.url == url) out.push_back(r);
        return out;
    }
    // The oldest request to `url` still held.
    std::optional<ScriptedHttp::Request> pendiente(const std::string& url = Constantes::SERVER()) const {
        for (const auto& r : http->requests())
            if (r.url == url && r.state == ScriptedHttp::State::Pending) return r;
        return std::nullopt;
    }
    // Answers the oldest held request to the game server and lets the reply land.
    void responder(const std::string& cuerpo, long estado = 200) {
        const auto p = pendiente();
        ASSERT_TRUE(p.has_value()) << "no request to the game server is held";
        http->answer(p->index, estado, cuerpo);
        aterrizar();
    }
    void fallar() {
        const auto p = pendiente();
        ASSERT_TRUE(p.has_value()) << "no request to the game server is held";
        http->fail(p->index);
        aterrizar();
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

    // A row's element table, positions in the row's own coordinates.
    static std::vector<Elemento> enFila(const eng::Node* fila, std::vector<Elemento> filas) {
        for (Elemento& e : filas) e.pos = fila->convertToWorldSpace(e.pos);
        return filas;
    }

    // Taps a button of the popup of `pantalla` once its window has settled, and waits until the popup is gone.
    void tocarEnPopup(Alertas* pantalla, eng::Node* Alertas::*boton) {
        ASSERT_TRUE(pantalla->hayPopup) << "no popup is up";
        ASSERT_TRUE(hastaQue([&] {
            const eng::Layer* v = pantalla->ventanaAlerta;
            return v && v->getNumberOfRunningActions() == 0 && v->getPosition() == eng::Vec2(0, 0);
        })) << "the popup window never settled";
        ASSERT_NE(pantalla->*boton, nullptr);
        h.tap(pantalla->*boton);
        ASSERT_TRUE(hastaQue([&] { return !pantalla->hayPopup; })) << "the popup stayed up";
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
    // The rows of a list of users, one per name in order: the row picture without press zoom, the name (28,
    // black, left aligned in 300 x 60) at (xNombre, 20), then `resto` (row coordinates), and the section's edge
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
            auto* fila = dynamic_cast<eng::Button*>(filas[i]);
            EXPECT_NE(fila, nullptr);
            if (!fila) continue;
            EXPECT_EQ(fila->imageName(), "sec_listados.png");
            EXPECT_EQ(fila->getZoomScale(), 0);
            EXPECT_EQ(fila->getPosition().x, 240);
            std::vector<Elemento> tabla = {{nombres[i], {xNombre, 20}, {}, "RobotoCondensed-Regular.ttf", 28}};
            tabla.insert(tabla.end(), resto.begin(), resto.end());
            const bool ultima = i + 1 == nombres.size();
            if (ultima) tabla.push_back({"pie.png", {240, -6}});
            comprobarTabla(fila, enFila(fila, tabla));
            EXPECT_EQ(h.findAllByImage(fila, "pie.png").size(), ultima ? 1u : 0u);
            const eng::Label* nombre = h.findByText(fila, nombres[i]);
            EXPECT_EQ(nombre->getDimensions(), eng::Size(300, 60));
            EXPECT_EQ(nombre->getHorizontalAlignment(), eng::TextHAlignment::Left);
            EXPECT_EQ(nombre->getColor(), eng::Color3B::black());
        }
        return filas;
    }
    // The one row of a list of users with nobody in it.
    void comprobarFilaNadie() const {
        const auto filas = items();
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(dynamic_cast<eng::Button*>(filas[0])->imageName(), "sec_listados.png");
        const std::string texto = T("error_buscar_amigos");
        comprobarTabla(filas[0], enFila(filas[0], {{texto, {240, 20}, {}, "RobotoCondensed-Regular.ttf", 28}}));
        const eng::Label* nadie = h.findByText(filas[0], texto);
        ASSERT_NE(nadie, nullptr);
        EXPECT_EQ(nadie->getDimensions(), eng::Size(480, 60));
        EXPECT_EQ(nadie->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(nadie->getColor(), eng::Color3B::black());
    }

    // Runs the gesture and the frame after it: whether it took the road to the screen `pantalla` (that screen
    // runs now, or, while it is not built, the road logged so).
    bool llevaA(const char* pantalla, const std::function<void()>& gesto) {
        eng::LogSink::instance().clear();
        const eng::Scene* antes = h.scene();
        gesto();
        h.step();
        if (logHa(sinConstruir(pantalla))) return true;
        const eng::Scene* despues = h.scene();
        return despues && despues != antes && !despues->getChildren().empty() &&
               despues->getChildren().front()->typeName() == pantalla;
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
    static std::string sinConstruir(const char* pantalla) {
        return std::string("Pantallas: sin construir ") + pantalla;
    }
};

}  // namespace test
