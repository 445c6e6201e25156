// The fixture of the main-screen tests: the popup tests' fixture with a signed-in player, the main screen opened
// through its road, list replies written as the server sends them, and readers of what the screen shows and
// sends.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Pantallas.h"
#include "lobby/PantallaPrincipal.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace test {

constexpr const char* NOMBRE_JUGADOR = "lucia";

// One match object of a list reply; the members left at their defaults are not sent.
struct Partida {
    std::string id;
    std::string nombre = "rival";
    int estado = 1;
    int tipoPendiente = -1;
    int ronda = 2;
    int idContrincante = 42;
    int dias = 0, horas = 0, minutos = 5;
    int chat = 0;
    int ganador = -1;
    std::string fb;
    std::vector<std::string> segundos1 = {"10", "0", "0", "0"};
    std::vector<std::string> segundos2 = {"20", "0", "0", "0"};
    std::optional<int> aciertos, aciertosCon;

    std::string json() const {
        const auto lista = [](const std::vector<std::string>& v) {
            std::string s = "[";
            for (size_t i = 0; i < v.size(); ++i) s += (i ? ",\"" : "\"") + v[i] + "\"";
            return s + "]";
        };
        std::string s = fmt::format(
            R"({{"idPartida":"{}","estado":"{}","ganador":"{}","tuturno":1,"ronda":"{}","idContrincante":"{}",)"
            R"("nombreContrincante":"{}","jugador2":{{}},"dias":{},"horas":{},"minutos":{},"tipoPendiente":"{}",)"
            R"("chat":"{}","fbContrincante":"{}","segundos1":{},"segundos2":{})",
            id, estado, ganador, ronda, idContrincante, nombre, dias, horas, minutos, tipoPendiente, chat, fb,
            lista(segundos1), lista(segundos2));
        if (aciertos) s += fmt::format(R"(,"aciertos":"{}")", *aciertos);
        if (aciertosCon) s += fmt::format(R"(,"aciertosCon":"{}")", *aciertosCon);
        return s + "}";
    }
};

// A "datos_principal" reply: the four lists, the other games (raw JSON objects) and the ad order.
struct Listas {
    std::vector<Partida> mias, pendientes, otro, terminadas;
    std::vector<std::string> otrosJuegos;
    std::string ordenPublicidad = "orden-1";
    std::string extra;  // more members, raw ("," first)

    std::string json() const {
        const auto lista = [](const std::vector<Partida>& v) {
            std::string s = "[";
            for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i].json();
            return s + "]";
        };
        std::string juegos = "[";
        for (size_t i = 0; i < otrosJuegos.size(); ++i) juegos += (i ? "," : "") + otrosJuegos[i];
        juegos += "]";
        return fmt::format(
            R"({{"correcto":"true","listaJugadasMias":{},"listaJugadasPendientes":{},"listaJugadasOtro":{},)"
            R"("listaJugadasTerminadas":{},"otrosJuegos":{},"ordenPublicidad":"{}","actualAnd":"0"{}}})",
            lista(mias), lista(pendientes), lista(otro), lista(terminadas), juegos, ordenPublicidad, extra);
    }
};

// n ordinary matches with ids prefijo1 to prefijoN.
inline std::vector<Partida> partidas(int n, const std::string& prefijo) {
    std::vector<Partida> v;
    for (int i = 1; i <= n; ++i) {
        Partida p;
        p.id = prefijo + std::to_string(i);
        p.nombre = prefijo + "-" + std::to_string(i);
        v.push_back(p);
    }
    return v;
}

// An element table whose places are in the node's own space (a row's, the footer's), for test::comprobarTabla,
// which takes design coordinates.
inline std::vector<Elemento> enEspacioDe(const eng::Node* nodo, std::vector<Elemento> filas) {
    for (Elemento& e : filas) e.pos = nodo->convertToWorldSpace(e.pos);
    return filas;
}

// Lists of ordinary matches: ids m1.., p1.., o1.. and t1.. (the finished ones finished).
inline Listas listas(int mias, int pendientes = 0, int otro = 0, int terminadas = 0) {
    Listas l;
    l.mias = partidas(mias, "m");
    l.pendientes = partidas(pendientes, "p");
    l.otro = partidas(otro, "o");
    l.terminadas = partidas(terminadas, "t");
    for (Partida& p : l.terminadas) p.estado = 2;
    return l;
}

constexpr const char* REHUSADA = R"({"correcto":"false","mensaje":"error_servidor"})";

class PrincipalTest : public DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, NOMBRE_JUGADOR);
        // The rate prompt and the full-screen ads stay out of the way unless a test asks for them.
        BDLocal::setIntForKey("PUNTUAR_APP", -1);
        if (!conPublicidad) BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, -1000000);
    }
    bool conPublicidad = false;

    // The main screen through its road, as every other screen opens it.
    PantallaPrincipal* abrirPrincipal() {
        eng::Scene* escena = Pantallas::principal();
        if (h.scene())
            h.director().replaceScene(escena);
        else
            h.director().runWithScene(escena);
        h.step();
        principal = eng::nodeCast<PantallaPrincipal>(escena->getChildren()[0]);
        return principal;
    }
    // The main screen with its first list reply handled.
    // Requests an earlier screen left on their way fail first (the client sends one at a time; their screen is
    // gone, so nobody reads them).
    PantallaPrincipal* abrirCon(const Listas& listas) {
        const size_t antes = http->count();
        abrirPrincipal();
        for (auto p = pendiente(); p && p->index < antes; p = pendiente()) {
            http->fail(p->index);
            h.step(2);
        }
        const auto lista = pendiente();
        EXPECT_TRUE(lista && lista->text("accion") == "datos_principal");
        if (!lista) return principal;
        http->answer(lista->index, listas.json());
        h.step(2);
        return principal;
    }

    // The oldest game-server request still held (picture downloads aside).
    std::optional<ScriptedHttp::Request> pendiente() const {
        for (const auto& r : http->requests())
            if (r.state == ScriptedHttp::State::Pending && !r.immediate) return r;
        return std::nullopt;
    }
    // Ends it with this body (or as a failed transfer), and lets the reply be handled.
    void responder(const std::string& cuerpo) {
        const auto p = pendiente();
        ASSERT_TRUE(p.has_value()) << "no request waits for a reply";
        http->answer(p->index, cuerpo);
        h.step(2);
    }
    void fallar() {
        const auto p = pendiente();
        ASSERT_TRUE(p.has_value()) << "no request waits for a reply";
        http->fail(p->index);
        h.step(2);
    }
    std::vector<ScriptedHttp::Request> deAccion(const char* accion) const { return test::deAccion(*http, accion); }
    // A reply of the Java layer, handled.
    void puente(const std::string& nombre, const eng::Value& valor = eng::Value()) {
        java->send(nombre, valor);
        h.step(2);
    }

    // The rows on show: the list items that carry a match.
    std::vector<eng::Button*> filas() const {
        std::vector<eng::Button*> out;
        if (principal && principal->listadoPartidas)
            for (eng::Node* n : principal->listadoPartidas->getItems())
                if (dynamic_cast<DatosPartida*>(n->getUserObject())) out.push_back(static_cast<eng::Button*>(n));
        return out;
    }
    // The row of that match on show; null when none.
    eng::Button* fila(const std::string& id) const {
        for (eng::Button* f : filas())
            if (datos(f)->idPartida == id) return f;
        return nullptr;
    }
    // The screen showing this one match in the list `tipoLista` (1 my turn to 4 finished), and its row.
    eng::Button* abrirConFila(const Partida& partida, int tipoLista) {
        Listas l;
        std::vector<Partida>* listas[] = {&l.mias, &l.pendientes, &l.otro, &l.terminadas};
        listas[tipoLista - 1]->push_back(partida);
        abrirCon(l);
        return fila(partida.id);
    }
    // What a tap on a row sent over the bridge: "quitarNotificacionesPartida" n times, for that match.
    void esperarQuitarNotificaciones(const std::string& id, size_t veces) const {
        EXPECT_EQ(java->count("quitarNotificacionesPartida"), veces);
        if (veces > 0) {
            EXPECT_EQ(java->last("quitarNotificacionesPartida")->params,
                      eng::Value(eng::ValueMap{{"idPartida", id}}));
        }
    }
    static DatosPartida* datos(const eng::Node* fila) {
        return dynamic_cast<DatosPartida*>(fila->getUserObject());
    }
    std::vector<std::string> idsFilas() const {
        std::vector<std::string> ids;
        for (eng::Button* f : filas()) ids.push_back(datos(f)->idPartida);
        return ids;
    }
    // The list items' pictures, in order.
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        for (eng::Node* n : principal->listadoPartidas->getItems())
            out.push_back(static_cast<eng::Button*>(n)->imageName());
        return out;
    }
    // The first label under `raiz` whose text is `texto`.
    static eng::Label* etiquetaEn(eng::Node* raiz, const std::string& texto) {
        for (eng::Node* n : raiz->getChildren())
            if (auto* l = dynamic_cast<eng::Label*>(n); l && l->getString() == texto) return l;
        return nullptr;
    }
    static eng::Sprite* imagenEn(eng::Node* raiz, const std::string& nombre) {
        for (eng::Node* n : raiz->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->imageName() == nombre) return s;
        return nullptr;
    }
    // Makes the row visible in the list and taps it.
    void tocarFila(eng::Button* fila) {
        ASSERT_NE(fila, nullptr) << "no such row";
        h.tap(aLaVista(fila));
    }
    // Scrolls the list so that the row stands at its top; the point of the row a tap takes (on the row, off its
    // buttons).
    eng::Vec2 aLaVista(eng::Button* fila) {
        eng::ListView* lista = principal->listadoPartidas;
        const float top = lista->getInnerContainerSize().height - fila->getBoundingBox().maxY();
        lista->setScrollOffset(top);
        h.step();
        return fila->convertToWorldSpace({60, fila->getContentSize().height / 2});
    }
    void tocar(const eng::Node* boton) {
        ASSERT_NE(boton, nullptr) << "nothing to tap";
        eng::ListView* lista = principal->listadoPartidas;
        if (lista && boton->getParent() && boton->getParent()->getParent() == lista->getInnerContainer()) {
            const eng::Node* fila = boton->getParent();
            lista->setScrollOffset(lista->getInnerContainerSize().height - fila->getBoundingBox().maxY());
            h.step();
        }
        h.tap(boton);
    }
    // The road to that screen was taken: the screen runs now.
    bool camino(const char* pantalla) const {
        const eng::Scene* escena = h.scene();
        return escena && !escena->getChildren().empty() && escena->getChildren().front()->typeName() == pantalla;
    }
    // Until the main screen's popup window has settled at its place; past the close sequence of a popup.
    void asentar() { asentarPopup(principal); }
    void cerrar() { pasarCierre(); }

    PantallaPrincipal* principal = nullptr;
};

}  // namespace test
