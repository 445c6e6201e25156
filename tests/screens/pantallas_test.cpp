// The one place that opens screens: each road opens its screen; a road that names no screen logs and leaves the
// running scene as it is.
#include "core/Pantallas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/DatosPartida.h"
#include "core/Etiquetas.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "match/PantallaTablero.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedHttp.h"

namespace {

// Builds scenes with the Pantallas functions, hands them to Pantallas::ir and looks at what the
// director runs afterwards. The result of ir tells at once whether a scene was accepted, but the
// running scene changes only when the harness steps, so the checks on it come after a step.
// Refusals are also read from the log sink, which is shared by the whole process. Each entry here
// pairs the expected type name with a function that builds the scene on demand, so that one loop
// can walk all the roads.
struct Camino {
    const char* pantalla;
    std::function<eng::Scene*()> abrir;
};

// The round of minigame `tipo` on a match.
eng::Scene* ronda(int tipo) {
    // The local RefPtr lets go of the record when this function returns, so a screen that uses the
    // match later needs a reference of its own.
    auto partida = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    partida->idPartida = "p-1";
    return Pantallas::minijuego(tipo, partida.get());
}

TEST(Pantallas, AMinigameOutOfOneToSixLogsItsNumberAndLeavesTheSceneAsItIs) {
    test::Harness h;
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    eng::LogSink::instance().capture(true, true);
    // 0 and 7 are the nearest numbers outside the range on either side.
    for (int tipo : {0, 7}) {
        SCOPED_TRACE(tipo);
        // Emptied for each number, so the line found below can only come from the two calls of
        // this pass.
        eng::LogSink::instance().clear();
        EXPECT_FALSE(Pantallas::ir(ronda(tipo)));
        EXPECT_FALSE(Pantallas::ir(ronda(tipo), 0.5f));
        EXPECT_TRUE(eng::LogSink::instance().contains("Pantallas: no hay minijuego " + std::to_string(tipo)));
        // A scene change waits for the end of the frame. Without this step the next check would
        // hold even if a change were pending.
        h.step();
        EXPECT_EQ(h.scene(), inicial);
        EXPECT_FALSE(h.director().isFading());
    }
}

// The rosco board: its tagged scene, the board in it, playing solo or not as asked.
TEST(Pantallas, TheBoardsRoadOpensTheBoard) {
    test::Harness h;
    h.director().runWithScene(eng::Scene::create());
    // The second pass opens its board while the first pass's board is running, so the board is
    // also replaced by another board.
    for (bool solo : {false, true}) {
        SCOPED_TRACE(solo);
        auto datos = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
        datos->idPartida = "42";
        // The temporary RefPtr ends with this statement, so from here on the list has to keep the
        // question alive.
        datos->rosco.pushBack(eng::RefPtr<Pregunta>::adopt(new Pregunta(1, "A", "Insecto", "ABEJA", 1)).get());
        eng::Scene* escena = Pantallas::tablero(datos.get(), solo);
        ASSERT_NE(escena, nullptr);
        EXPECT_EQ(escena->getTag(), TAG_ESCENA_JUEGO);
        // The cast gives null both for a missing child and for a child of another type, so the
        // assertion below covers the two cases.
        auto* tablero = dynamic_cast<PantallaTablero*>(escena->getChildByTag(TAG_PANTALLA));
        ASSERT_NE(tablero, nullptr);
        EXPECT_EQ(tablero->jugarSolo, solo);
        // Compares addresses: the board must work on the very record it was given, not on a copy.
        EXPECT_EQ(tablero->datosPartida.get(), datos.get());
        EXPECT_TRUE(Pantallas::ir(escena));
        h.step();
        EXPECT_EQ(h.scene(), escena);
    }
}

// A match record to open the match screen on.
eng::Scene* partida() {
    auto registro = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    registro->idPartida = "p-1";
    registro->estado = 1;
    return Pantallas::partida(registro.get(), false);
}

// Every road, with the type of the screen layer in the scene each opens.
const Camino kConstruidas[] = {
    {"PantallaSplash", [] { return Pantallas::splash(); }},
    {"PantallaEntrada", [] { return Pantallas::entrada(); }},
    {"PantallaLogin", [] { return Pantallas::login(); }},
    {"PantallaNuevoUsuario", [] { return Pantallas::nuevoUsuario(); }},
    {"PantallaRecuperarClave", [] { return Pantallas::recuperarClave(); }},
    {"PantallaPrincipal", [] { return Pantallas::principal(); }},
    {"PantallaPrincipal", [] { return Pantallas::principal(0, nullptr); }},
    {"MiniJuego_1_ahorcado", [] { return ronda(1); }},
    {"MiniJuego_2_palabrasDeslizando", [] { return ronda(2); }},
    {"MiniJuego_5_sinonimos", [] { return ronda(5); }},
    {"MiniJuego_3_unir", [] { return ronda(3); }},
    {"MiniJuego_4_recolocar_palabra", [] { return ronda(4); }},
    {"MiniJuego_6_descubre", [] { return ronda(6); }},
    {"PantallaNuevaPartida", [] { return Pantallas::nuevaPartida(); }},
    {"PantallaNuevaPartidaAmigos", [] { return Pantallas::nuevaPartidaAmigos(true, 0); }},
    {"PantallaNuevaPartidaAmigos", [] { return Pantallas::nuevaPartidaAmigos(false, 1); }},
    {"PantallaNuevaPartidaBuscarUsu", [] { return Pantallas::buscarUsuario(true, true, 0); }},
    {"PantallaNuevaPartidaBuscarUsu", [] { return Pantallas::buscarUsuario(false, false, 1); }},
    {"PantallaMenuAmigosEnemigos", [] { return Pantallas::menuAmigosEnemigos(); }},
    {"PantallaPartida", [] { return partida(); }},
    {"PantallaPartida", [] { return Pantallas::partida("42"); }},
    {"PantallaNuevaPartidaAmigosFB", [] { return Pantallas::nuevaPartidaAmigosFB(); }},
    {"PantallaNuevaPartidaAmigosFB", [] { return Pantallas::nuevaPartidaAmigosFB(true); }},
    {"PantallaNuevaPartidaAmigosZuberanto", [] { return Pantallas::nuevaPartidaAmigosZuberanto(); }},
    {"PantallaTerminadas", [] { return Pantallas::terminadas(false); }},
    {"PantallaMenu", [] { return Pantallas::menu(); }},
    {"PantallaAjustes", [] { return Pantallas::ajustes(); }},
    {"PantallaAjustesJuego", [] { return Pantallas::ajustesJuego(); }},
    {"PantallaAjustesUsuario", [] { return Pantallas::ajustesUsuario(); }},
    {"PantallaAjustesEstadisticas", [] { return Pantallas::estadisticas(7); }},
    {"PantallaMenuRanking", [] { return Pantallas::menuRanking(); }},
    {"PantallaRanking", [] { return Pantallas::ranking(1); }},
};

TEST(Pantallas, ABuiltRoadOpensItsScreen) {
    test::Harness h;
    auto http = test::ScriptedHttp::install();  // the lists and the match screen ask the server as they open
    eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
    h.director().runWithScene(eng::Scene::create());
    // All the roads run in one harness, in table order, so each screen after the first also has to
    // take over from the one before it.
    for (const Camino& c : kConstruidas) {
        SCOPED_TRACE(c.pantalla);
        // The scene is built here and not when the table is initialised, because the harness, the
        // scripted server and the asset root must exist first.
        EXPECT_TRUE(Pantallas::ir(c.abrir()));
        h.step();
        ASSERT_NE(h.scene(), nullptr);
        // Asserted rather than expected, since front() on an empty list is undefined.
        ASSERT_EQ(h.scene()->getChildren().size(), 1u);
        EXPECT_EQ(h.scene()->getChildren().front()->typeName(), c.pantalla);
    }
}

// A notification without a match leads to the main screen.
TEST(Pantallas, ANotificationWithoutAMatchOpensTheMainScreen) {
    test::Harness h;
    eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    // This call goes to the screen by itself and returns no scene, so there is no Pantallas::ir
    // around it.
    Utilidades::irPantallaNotificacion("");
    h.step();
    ASSERT_NE(h.scene(), inicial);
    ASSERT_EQ(h.scene()->getChildren().size(), 1u);
    EXPECT_EQ(h.scene()->getChildren().front()->typeName(), "PantallaPrincipal");
}

// Without a match there is no round, board or match screen to open: nothing opens.
TEST(Pantallas, TheMinigameBoardAndMatchRoadsWithoutAMatchOpenNothing) {
    test::Harness h;
    eng::Scene* inicial = eng::Scene::create();
    h.director().runWithScene(inicial);
    eng::LogSink::instance().capture(true, true);
    // 1 is a valid minigame, so the refusal can only come from the null match. The three messages
    // differ, so the log needs no clearing between the calls.
    EXPECT_FALSE(Pantallas::ir(Pantallas::minijuego(1, nullptr)));
    EXPECT_TRUE(eng::LogSink::instance().contains("Pantallas: minijuego 1 sin partida"));
    EXPECT_FALSE(Pantallas::ir(Pantallas::partida(nullptr, false)));
    EXPECT_TRUE(eng::LogSink::instance().contains("Pantallas: partida sin datos"));
    EXPECT_FALSE(Pantallas::ir(Pantallas::tablero(nullptr, true)));
    EXPECT_TRUE(eng::LogSink::instance().contains("Pantallas: tablero sin partida"));
    // One step after the three refusals is enough: had one of them left a change pending, it would
    // show now.
    h.step();
    EXPECT_EQ(h.scene(), inicial);
}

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
    // One step starts the fade but does not finish it.
    EXPECT_TRUE(h.director().isFading());
    // 0.6 s is longer than the 0.5 s fade, so the new scene must be the running one by now.
    h.advance(0.6);
    EXPECT_EQ(h.scene(), fundida);
}

}  // namespace
