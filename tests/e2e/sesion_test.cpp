// Signed in against the real server while it renews the token on every reply: a guest plays a whole match, goes
// through the lobby's lists, adds a friend from the user search and deletes it, and opens the finished matches.
// No request is refused for carrying an old token, and the token stored at the end is the server's last.
#include <string>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "match/PantallaPartida.h"
#include "tests/e2e/ServidorReal.h"

namespace {

class SesionTest : public test::ServidorReal {
protected:
    // The screen of that type once it runs with nothing loading (null when it did not come within 5 s).
    template <class P>
    P* cuandoCargue() {
        P* p = nullptr;
        const bool vino = hastaQue(
                              [&] {
                                  p = pantalla<P>();
                                  return p && !p->hayCargando;
                              },
                              5)
                              .has_value();
        return vino ? p : nullptr;
    }
    // A tap on row i of a list of users, away from its buttons.
    void tocarUsuario(eng::ListView* lista, size_t i) {
        ASSERT_NE(lista, nullptr);
        ASSERT_GT(lista->getItems().size(), i);
        const eng::Node* fila = lista->getItem(i);
        h.tap(fila->convertToWorldSpace({150, fila->getContentSize().height / 2}));
    }
};

TEST_F(SesionTest, WithTheTokenRenewedOnEveryReplyNoRequestIsRefusedAndTheStoredTokenIsTheServersLast) {
    servidor->setFault({srv::FaultKind::Renew, 0, "", -1, ""});
    ASSERT_TRUE(entrarComoInvitado());

    // A whole match from the main screen's row, back to the lists.
    const std::string id = partidaAleatoria();
    ASSERT_FALSE(id.empty());
    auto* principal = pantalla<PantallaPrincipal>();
    ASSERT_NE(principal, nullptr);
    tocarFila(principal->listadoPartidas, filaDe(principal->listadoPartidas, id));
    PantallaPartida* pp = jugarDesdePartida();
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(enviadas(Constantes::ACCION_ROSCO_VISTO_ACABAR_PARTIDA), 1);
    const std::string rival = pp->datosPartida->nombreContrincante;
    h.tap(pp->btVolver);
    principal = principalConListas();
    ASSERT_NE(principal, nullptr);
    EXPECT_EQ(principal->partidas->countListaJugadasTerminadas(), 1);

    // The opponent added as a friend through the user search, then deleted from the friend list.
    h.tap(principal->btNuevaPartida);
    auto* menu = cuandoCargue<PantallaNuevaPartida>();
    ASSERT_NE(menu, nullptr);
    h.tap(eng::Vec2(240, 660));  // its friends row
    auto* amigos = cuandoCargue<PantallaNuevaPartidaAmigos>();
    ASSERT_NE(amigos, nullptr);
    h.tap(eng::Vec2(240, 650));  // the add bar
    auto* buscar = cuandoCargue<PantallaNuevaPartidaBuscarUsu>();
    ASSERT_NE(buscar, nullptr);
    h.typeInto(buscar->editBoxBuscar, rival);
    h.tap(h.findByImage(buscar, "ico_buscar.png"));
    ASSERT_TRUE(hastaQue([&] { return buscar->listadoUsuarios && !buscar->hayCargando; }, 5));
    captura("e2e_sesion_busqueda");
    tocarUsuario(buscar->listadoUsuarios, 0);
    EXPECT_EQ(enviadas(Constantes::ACCION_NUEVO_AMIGO), 1);
    amigos = cuandoCargue<PantallaNuevaPartidaAmigos>();
    ASSERT_NE(amigos, nullptr);
    ASSERT_EQ(amigos->listaAmigos.size(), 1u);
    captura("e2e_sesion_amigo");
    h.tap(h.findByImage(amigos, "bt_cancel.png"));
    EXPECT_EQ(enviadas(Constantes::ACCION_ELIMINAR_AMIGO), 1);
    ASSERT_TRUE(hastaQue(
        [&] {
            amigos = pantalla<PantallaNuevaPartidaAmigos>();
            return amigos && !amigos->hayCargando && amigos->listaAmigos.size() == 0;
        },
        5));
    EXPECT_EQ(enviadas(Constantes::ACCION_LISTAR_AMIGOS), 3) << "the list after the add and after the delete";

    // The finished matches through the options menu; the match's row opens it, and its back returns.
    h.tap(h.findByImage(amigos, "ico_volver.png"));
    ASSERT_NE(cuandoCargue<PantallaNuevaPartida>(), nullptr);
    h.pressBack();
    PantallaTerminadas* terminadas = terminadasCon(id);
    ASSERT_NE(terminadas, nullptr);
    tocarFila(terminadas->listaPartidas, filaDe(terminadas->listaPartidas, id));
    pp = partidaConDatos();
    ASSERT_NE(pp, nullptr);
    h.tap(pp->btVolver);
    ASSERT_NE(cuandoCargue<PantallaTerminadas>(), nullptr);
    captura("e2e_sesion_terminadas");

    EXPECT_EQ(rechazadasCon("old_token"), 0);
    EXPECT_FALSE(ultimoToken().empty());
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), ultimoToken());
}

}  // namespace
