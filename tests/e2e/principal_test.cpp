// The main screen's row actions against the real server: giving up a match from its row, replaying the finished
// match against the same opponent, and deleting it; each confirmed in its popup, each reaching the server, each
// answered by the lists reloaded.
#include <string>

#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

class PrincipalTest : public test::ServidorReal {
protected:
    // The main screen with fresh lists, through its refresh button.
    PantallaPrincipal* refrescar() {
        auto* p = pantalla<PantallaPrincipal>();
        if (!p) return nullptr;
        h.tap(p->btRefrescar);
        return principalConListas();
    }
    // The row button of that picture in the match's row, tapped.
    void tocarEnFila(PantallaPrincipal* p, const std::string& id, const char* imagen) {
        eng::Button* fila = filaDe(p->listadoPartidas, id);
        ASSERT_NE(fila, nullptr) << "no row of match " << id;
        eng::ListView* lista = p->listadoPartidas;
        lista->setScrollOffset(lista->getInnerContainerSize().height - fila->getBoundingBox().maxY());
        h.step();
        eng::Sprite* boton = h.findByImage(fila, imagen);
        ASSERT_NE(boton, nullptr) << "no " << imagen << " in the row";
        h.tap(boton);
    }
    // The confirmation popup's accept button, and the popup's close sequence run.
    void confirmar(PantallaPrincipal* p) {
        ASSERT_TRUE(p->hayPopup);
        asentarPopup(p);
        ASSERT_NE(p->btConfirmar, nullptr);
        h.tap(p->btConfirmar);
        esperarCierre(p);
    }
};

TEST_F(PrincipalTest, AMatchGivenUpFromItsRowIsReplayedAgainstTheSameOpponentAndThenDeleted) {
    ASSERT_TRUE(entrarComoInvitado());
    const std::string id = partidaAleatoria();
    ASSERT_FALSE(id.empty());
    PantallaPrincipal* p = refrescar();
    ASSERT_NE(p, nullptr);
    const int64_t robot = enServidor(id).p2;

    // Give up: the opponent wins, the match moves to the finished list.
    tocarEnFila(p, id, "bt_cancel.png");
    confirmar(p);
    ASSERT_EQ(principalConListas(), p);
    EXPECT_EQ(enviadas(Constantes::ACCION_TERMINAR_PARTIDA), 1);
    EXPECT_EQ(enServidor(id).estado, Constantes::ESTADO_PARTIDA_RENDIDA);
    EXPECT_EQ(enServidor(id).ganador, robot);
    EXPECT_EQ(p->partidas->countListaJugadasTerminadas(), 1);
    EXPECT_EQ(p->partidas->countListaJugadasMias(), 0);
    captura("e2e_principal_rendida");

    // Replay: a new match against the same robot, which takes it.
    tocarEnFila(p, id, "bt_rejugar.png");
    ASSERT_EQ(principalConListas(), p);
    EXPECT_EQ(enviadas(Constantes::ACCION_PARTIDA_USUARIO), 1);
    moverRobots();
    p = refrescar();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->partidas->countListaJugadasMias() + p->partidas->countListaJugadasPendientes() +
                  p->partidas->countListaJugadasOtro(),
              1);

    // Delete the finished match: it is gone from the lists, the new one stays.
    tocarEnFila(p, id, "bt_cancel.png");
    confirmar(p);
    ASSERT_EQ(principalConListas(), p);
    EXPECT_EQ(enviadas(Constantes::ACCION_ELIMINAR_PARTIDA), 1);
    EXPECT_EQ(filaDe(p->listadoPartidas, id), nullptr);
    EXPECT_EQ(p->partidas->countListaJugadasTerminadas(), 0);
    captura("e2e_principal_revancha");
}

}  // namespace
