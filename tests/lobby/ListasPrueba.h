// Shared by the tests of the lobby's list screens: the screen fixture with a signed-in player, the game
// server's requests and their answers (the avatar downloads left aside), the items of a list view, a row's
// element table in the row's own coordinates, and the popups and roads a list screen takes.
#pragma once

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

    // The screen's popup text, shown or not.
    bool muestra(const std::string& texto) const { return h.findByText(texto) != nullptr; }
    bool logHa(const std::string& linea) const { return eng::LogSink::instance().contains(linea); }
    static std::string sinConstruir(const char* pantalla) {
        return std::string("Pantallas: sin construir ") + pantalla;
    }
};

}  // namespace test
