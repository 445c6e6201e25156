// The one place that opens screens: each road either opens its screen or, while the screen is not built, logs
// and leaves the running scene as it is.
#include "core/Pantallas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/DatosPartida.h"
#include "core/Etiquetas.h"
#include "engine/base/Log.h"
#include "match/MiniJuego_0_BASE.h"
#include "tests/support/Harness.h"

namespace {

// A road in Pantallas returns a scene or null, and Pantallas::ir takes that result and reports
// whether a change of scene was started. The tests call the pair as a caller would and then look
// at the director, the log and the layer inside the new scene. Roads without a screen sit in a
// table that pairs the name expected in the log with a call, so one loop covers them. A change
// takes effect at the end of a frame, so the running scene is checked only after the harness has
// stepped.
struct Camino {
    const char* pantalla;
    // Holds the call and not its result: the table is built before any test runs, when there is no
    // harness yet and nothing captures the log.
    std::function<eng::Scene*()> abrir;
};

// The round of minigame `tipo` on a match.
eng::Scene* ronda(int tipo) {
    // This reference is released when the function returns, yet a test reads the match through the
    // round afterwards, so a round must keep a reference of its own.
    auto partida = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    partida->idPartida = "p-1";
    return Pantallas::minijuego(tipo, partida.get());
}

// Roads whose screen does not exist yet, with the screen each logs.
const Camino kSinConstruir[] = {
    {"PantallaSplash", [] { return Pantallas::splash(); }},
    {"PantallaEntrada", [] { return Pantallas::entrada(); }},
    {"PantallaLogin", [] { return Pantallas::login(); }},
    {"PantallaNuevoUsuario", [] { return Pantallas::nuevoUsuario(); }},
    {"PantallaRecuperarClave", [] { return Pantallas::recuperarClave(); }},
    {"PantallaPartida", [] { return Pantallas::partida(nullptr, false); }},
    {"PantallaPartida", [] { return Pantallas::partida("42"); }},
    {"MiniJuego_3_unir", [] { return ronda(3); }},
    {"MiniJuego_4_recolocar_palabra", [] { return ronda(4); }},
    {"MiniJuego_6_descubre", [] { return ronda(6); }},
    {"MiniJuego", [] { return ronda(0); }},
    {"MiniJuego", [] { return ronda(7); }},
    {"PantallaTablero", [] { return Pantallas::tablero(nullptr, false); }},
    {"PantallaPrincipal", [] { return Pantallas::principal(); }},
    {"PantallaNuevaPartida", [] { return Pantallas::nuevaPartida(); }},
    {"PantallaNuevaPartidaAmigos", [] { return Pantallas::nuevaPartidaAmigos(true, 0); }},
    {"PantallaNuevaPartidaAmigosFB", [] { return Pantallas::nuevaPartidaAmigosFB(); }},
    {"PantallaNuevaPartidaAmigosZuberanto", [] { return Pantallas::nuevaPartidaAmigosZuberanto(); }},
    {"PantallaNuevaPartidaBuscarUsu", [] { return Pantallas::buscarUsuario(true, true, 0); }},
    {"PantallaTerminadas", [] { return Pantallas::terminadas(false); }},
    {"PantallaMenuAmigosEnemigos", [] { return Pantallas::menuAmigosEnemigos(); }},
    {"PantallaMenu", [] { return Pantallas::menu(); }},
    {"PantallaAjustes", [] { return Pantallas::ajustes(); }},
    {"PantallaAjustesJuego", [] { return Pantallas::ajustesJuego(); }},
    {"PantallaAjustesUsuario", [] { return Pantallas::ajustesUsuario(); }},
    {"PantallaAjustesEstadisticas", [] { return Pantallas::estadisticas(7); }},
    {"PantallaMenuRanking", [] { return Pantallas::menuRanking(); }},
    {"PantallaRanking", [] { return Pantallas::ranking(1); }},
};

TEST(Pantallas, AnUnbuiltRoadLogsItsScreenAndLeavesTheSceneAsItIs) {
    test::Harness h;
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    eng::LogSink::instance().capture(true, true);
    for (const Camino& c : kSinConstruir) {
        SCOPED_TRACE(c.pantalla);
        // Cleared for each row because some names appear twice in the table, such as
        // PantallaPartida and MiniJuego. A line left by the earlier row would otherwise satisfy
        // the check of the later one.
        eng::LogSink::instance().clear();
        EXPECT_FALSE(Pantallas::ir(c.abrir()));
        // The road is called again because each ir call needs its own result; asking for a fade
        // must not change the refusal.
        EXPECT_FALSE(Pantallas::ir(c.abrir(), 0.5f));
        EXPECT_TRUE(eng::LogSink::instance().contains(std::string("Pantallas: sin construir ") + c.pantalla));
        // A replacement would only show at the end of a frame. Without this step the scene check
        // would pass even if one had been requested.
        h.step();
        EXPECT_EQ(h.scene(), inicial);
        EXPECT_FALSE(h.director().isFading());
    }
}

// The built rounds: the road opens the round of its kind in its tagged scene.
TEST(Pantallas, TheMinigameRoadOpensTheRoundOfItsKind) {
    test::Harness h;
    h.director().runWithScene(eng::Scene::create());
    const struct {
        int tipo;
        const char* clase;
    } rondas[] = {{1, "MiniJuego_1_ahorcado"}, {2, "MiniJuego_2_palabrasDeslizando"}, {5, "MiniJuego_5_sinonimos"}};
    // One harness serves all three rounds, so each pass also replaces the round opened by the
    // previous one.
    for (const auto& r : rondas) {
        SCOPED_TRACE(r.clase);
        eng::Scene* escena = ronda(r.tipo);
        // Stops the test on null, since the next line reads the tag through this pointer.
        ASSERT_NE(escena, nullptr);
        EXPECT_EQ(escena->getTag(), TAG_ESCENA_JUEGO);
        ASSERT_TRUE(Pantallas::ir(escena));
        h.step();
        EXPECT_EQ(h.scene(), escena);
        // Searching by the base class finds the layer whatever its kind; typeName and numJuego
        // then tell which round was really built.
        auto* capa = test::Harness::findType<MiniJuego_0_BASE>(escena);
        ASSERT_NE(capa, nullptr);
        EXPECT_EQ(capa->typeName(), r.clase);
        EXPECT_EQ(capa->numJuego, r.tipo);
        // "p-1" is the id that ronda gave the match, which shows that the round holds the match
        // passed to it.
        EXPECT_EQ(capa->datosPartida->idPartida, "p-1");
    }
}

// Without a match there is no round to open: nothing opens.
TEST(Pantallas, TheMinigameRoadWithoutAMatchOpensNothing) {
    test::Harness h;
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    eng::LogSink::instance().capture(true, true);
    // Kind 1 has a built screen, as the test above shows, so only the missing match can be the
    // cause of the refusal.
    EXPECT_FALSE(Pantallas::ir(Pantallas::minijuego(1, nullptr)));
    EXPECT_TRUE(eng::LogSink::instance().contains("Pantallas: minijuego 1 sin partida"));
    h.step();
    EXPECT_EQ(h.scene(), inicial);
}

// Both ways are run on one director: first a direct change, which is complete after one step, then
// a fade, which is still under way after one step.
TEST(Pantallas, GoingToASceneReplacesTheRunningOneAtTheEndOfTheFrameWithOrWithoutAFade) {
    test::Harness h;
    h.director().runWithScene(eng::Scene::create());
    eng::Scene* directa = eng::Scene::create();
    EXPECT_TRUE(Pantallas::ir(directa));
    h.step();
    EXPECT_EQ(h.scene(), directa);

    eng::Scene* fundida = eng::Scene::create();
    EXPECT_TRUE(Pantallas::ir(fundida, 0.5f));
    h.step();
    EXPECT_TRUE(h.director().isFading());
    // 0.6 seconds is longer than the 0.5 second fade, so the new scene must be the running one by
    // then.
    h.advance(0.6);
    EXPECT_EQ(h.scene(), fundida);
}

}  // namespace
