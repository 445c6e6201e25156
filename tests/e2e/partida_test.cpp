// A guest against the real server through the screens: the entry screen's guest row, then every round of a
// random match against a robot, each opened on the record the server sent, played with its own taps and keys,
// and its play reaching the server, until the match has its result.
#include <string>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaTerminadas.h"
#include "match/PantallaPartida.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

using PartidaTest = test::ServidorReal;

TEST_F(PartidaTest, AGuestSignsInThroughTheEntryScreen) {
    ASSERT_TRUE(entrarComoInvitado());
    captura("e2e_entrada_invitado");
    EXPECT_FALSE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN).empty());
    EXPECT_FALSE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).empty());
    EXPECT_FALSE(test::enviar<Partidas>(test::pedirListas())->error) << "the stored token is the server's";
}

TEST_F(PartidaTest, AGuestPlaysEveryRoundOfARandomMatchToItsResult) {
    ASSERT_TRUE(entrarComoInvitado());
    captura("e2e_principal_vacia");
    // The new-match menu's random opponent; the main screen's refresh shows the match on the player's turn,
    // and its row opens the match.
    const std::string idPartida = partidaAleatoria();
    ASSERT_FALSE(idPartida.empty());
    auto* principal = pantalla<PantallaPrincipal>();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->partidas->countListaJugadasMias(), 1);
    captura("e2e_principal_mi_turno");
    tocarFila(principal->listadoPartidas, filaDe(principal->listadoPartidas, idPartida));

    // The match screen: each round from its play button, the robot's turns waited out with its refresh.
    PantallaPartida* pp = jugarDesdePartida();
    ASSERT_NE(pp, nullptr);
    EXPECT_NE(pp->datosPartida->ganador, -1) << "the match has its result";
    captura("e2e_partida_resultado");
    const srv::Match m = enServidor(idPartida);
    for (int ronda = 0; ronda < 4; ++ronda) {
        EXPECT_GE(m.seconds[0][ronda], 0) << "round " << ronda + 1;
        EXPECT_GE(m.seconds[1][ronda], 0) << "the robot's round " << ronda + 1;
    }
    EXPECT_GE(m.hits[0], 1);
    EXPECT_GE(m.hits[1], 0);
    // The player finished the rosco first: the final view tells the server the result was seen.
    EXPECT_EQ(enviadas(Constantes::ACCION_ROSCO_VISTO_ACABAR_PARTIDA), 1);
    EXPECT_EQ(m.estado, Constantes::ESTADO_PARTIDA_TERMINADA);

    // Back on the main screen, the match is among the finished ones.
    h.tap(pp->btVolver);
    principal = principalConListas();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->partidas->countListaJugadasTerminadas(), 1);
    EXPECT_EQ(principal->partidas->countListaJugadasMias(), 0);
    EXPECT_NE(filaDe(principal->listadoPartidas, idPartida), nullptr);
    captura("e2e_principal_terminada");

    // The options menu's finished matches: the match's row opens it on the match screen, whose back returns to
    // the list.
    PantallaTerminadas* terminadas = terminadasCon(idPartida);
    ASSERT_NE(terminadas, nullptr);
    tocarFila(terminadas->listaPartidas, filaDe(terminadas->listaPartidas, idPartida));
    pp = partidaConDatos();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->datosPartida->idPartida, idPartida);
    EXPECT_EQ(pp->datosPartida->estado, Constantes::ESTADO_PARTIDA_TERMINADA);
    h.tap(pp->btVolver);
    EXPECT_TRUE(hastaQue([&] { return pantalla<PantallaTerminadas>() != nullptr; }, 2)) << "back to the list";
}

TEST_F(PartidaTest, AGuestPlaysASoloRoscoFromTheNewMatchMenu) {
    ASSERT_TRUE(entrarComoInvitado());
    auto* principal = pantalla<PantallaPrincipal>();
    h.tap(principal->btNuevaPartida);
    PantallaNuevaPartida* menu = nullptr;
    ASSERT_TRUE(hastaQue([&] { return (menu = pantalla<PantallaNuevaPartida>()) != nullptr; }, 2));
    // The solo rosco's confirmation; the desktop has no video to show, so the rosco comes without one.
    h.tap(h.findByImage(menu, "ico_zuberanto_menu.png"));
    ASSERT_TRUE(menu->hayPopup);
    asentarPopup(menu);
    h.tap(menu->btConfirmar);
    PantallaTablero* t = nullptr;
    ASSERT_TRUE(hastaQue([&] { return (t = pantalla<PantallaTablero>()) != nullptr && t->juegoActivo; }, 5));
    EXPECT_TRUE(t->jugarSolo);
    const std::string id = t->datosPartida->idPartida;
    EXPECT_TRUE(enServidor(id).solo);
    teclear(t, t->palabraActual);
    h.tap(t->btValidar);
    ASSERT_TRUE(hastaQue([&] { return t->roscoTerminado; }, 400)) << "the rosco never ended";
    EXPECT_EQ(enviadas(Constantes::ACCION_TOMA_ROSCO_JUGAR_SOLO), 1);
    EXPECT_EQ(enServidor(id).hits[0], 1);
    captura("e2e_rosco_solo_fin");
    // Its back button leads to the main screen.
    h.tap(h.findByImage(t, "bt_naranja.png"));
    EXPECT_TRUE(principalConListas());
}

}  // namespace
