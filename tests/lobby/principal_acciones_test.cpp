// The main screen's actions: each X with its confirmation and request, deleting every finished match, the
// invitation and its acceptance, opening a match, the replay, the chat button, the header buttons, the gates
// that keep a second action from starting, the renewed token of an action's reply, and a confirmation that a
// push refresh does not clear.
#include <string>
#include <vector>

#include "core/Constantes.h"
#include "core/PuentePlataforma.h"
#include "match/PantallaPartida.h"
#include "tests/lobby/PrincipalPrueba.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::Listas;
using test::Partida;
using test::PrincipalTest;

// The member names that end the body of a match action: the four list names, then the version,
// device and token. Their order counts, because the tests compare whole vectors.
const std::vector<std::string> kListasVacias = {"listaJugadasMias",
                                                "listaJugadasOtro",
                                                "listaJugadasPendientes",
                                                "listaJugadasTerminadas",
                                                "version",
                                                "deviceID",
                                                "token"};

// Takes its vector by value, so the caller's names are extended in a copy. For example, idUsuario
// and accion become nine names, those two first and the seven shared ones after them.
std::vector<std::string> conEnvoltorio(std::vector<std::string> miembros) {
    miembros.insert(miembros.end(), kListasVacias.begin(), kListasVacias.end());
    return miembros;
}

// Drives the main screen through its rows. The tests find a row by its match id, tap a picture
// inside it, and go through the confirmation with aceptar or cancelarPopup.
class AccionesTest : public PrincipalTest {
protected:
    eng::Sprite* de(const std::string& id, const char* imagen) const {
        eng::Button* f = fila(id);
        // A missing row gives a null sprite instead of a crash here; the caller's tap or check
        // then deals with it.
        return f ? imagenEn(f, imagen) : nullptr;
    }
    // The lists of every kind: my turn m1, a random search in my turn m2, the opponent's turn o1, an invitation
    // p1, an invitation sent p2, a random search p3 and a finished match t1.
    static Listas todas() {
        Listas l;
        Partida m1, m2, o1, p1, p2, p3, t1;
        m1.id = "m1";
        m2.id = "m2";
        // A search listed among the matches in my turn. The pending type, not the list it is in,
        // decides its behaviour: its X asks the question for random matches and a tap on the row
        // opens nothing.
        m2.tipoPendiente = 0;
        o1.id = "o1";
        o1.chat = 1;
        o1.idContrincante = 77;
        p1.id = "p1";
        p1.nombre = "bea";
        p1.tipoPendiente = 2;
        p2.id = "p2";
        p2.tipoPendiente = 1;
        p3.id = "p3";
        p3.tipoPendiente = 0;
        p3.estado = 0;
        t1.id = "t1";
        t1.estado = 2;
        t1.idContrincante = 55;
        l.mias = {m1, m2};
        l.otro = {o1};
        l.pendientes = {p1, p2, p3};
        l.terminadas = {t1};
        return l;
    }
    // The confirmation's own accept button, tapped, past the close.
    void aceptar() {
        // The order matters: the popup settles first, then its button is checked and tapped, and
        // the closing is waited out so that the next tap does not fall on a popup still leaving.
        asentar();
        ASSERT_NE(principal->btConfirmar, nullptr);
        tocar(principal->btConfirmar);
        cerrar();
    }
    void cancelarPopup() {
        asentar();
        ASSERT_NE(principal->btCerrar, nullptr);
        // The close button is the way to say no; the action remembered by the screen is not sent.
        tocar(principal->btCerrar);
        cerrar();
    }
};

TEST_F(AccionesTest, EachXAsksItsOwnQuestionAndSendsItsActionThenTheListsComeBack) {
    struct Caso {
        const char* id;
        const char* tag;
        const char* texto;
        const char* accion;
    };
    // The rows cover each combination of list and pending type. m1 and m2 share a list but send
    // different actions, as do p2 and p3, while m1 and o1 send the same one from different lists.
    const Caso casos[] = {
        {"m1", "TERMINAR_PARTIDA", "desea_terminar_la_partida", "terminar_partida"},
        {"o1", "TERMINAR_PARTIDA", "desea_terminar_la_partida", "terminar_partida"},
        {"p1", "RECHAZAR_PARTIDA", "desea_terminar_la_partida", "rechazar_partida"},
        {"p2", "RECHAZAR_PARTIDA", "desea_terminar_la_partida", "rechazar_partida"},
        {"p3", "ELIMINAR_PARTIDA_ALEATORIA", "desea_eliminar_la_partida", "eliminar_partida_aleatoria"},
        {"m2", "ELIMINAR_PARTIDA_ALEATORIA", "desea_eliminar_la_partida", "eliminar_partida_aleatoria"},
        {"t1", "ELIMINAR_PARTIDA", "desea_eliminar_la_partida", "eliminar_partida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        abrirCon(todas());
        // Requests pile up over the passes and opening the screen asks for the lists too, so both
        // counts are taken after the opening and compared as differences.
        const size_t listas = deAccion("datos_principal").size();
        const size_t previas = deAccion(c.accion).size();
        tocar(de(c.id, "bt_cancel.png"));
        ASSERT_TRUE(principal->hayPopup);
        // The action and its match are stored when the X is tapped. Accepting later reads them
        // from the screen, so they must already be right while the question is up.
        EXPECT_EQ(principal->accion, c.tag);
        EXPECT_EQ(principal->idPartidaAccion, c.id);
        EXPECT_NE(texto(T(c.texto)), nullptr);
        EXPECT_NE(imagen("alerta_borrar_partida.png"), nullptr);
        if (c.id == std::string("m1")) captura("principal_confirmacion");

        aceptar();
        EXPECT_TRUE(principal->hayCargando);
        // The action is forgotten once it is sent, so a later confirmation cannot send it again.
        EXPECT_EQ(principal->accion, "");
        const auto enviadas = deAccion(c.accion);
        ASSERT_EQ(enviadas.size(), previas + 1);
        EXPECT_EQ(test::miembros(enviadas.back()), conEnvoltorio({"idUsuario", "idPartida", "accion"}));
        EXPECT_EQ(test::entero(enviadas.back(), "idUsuario"), test::ID_JUGADOR);
        EXPECT_EQ(enviadas.back().text("idPartida"), c.id);

        // Whatever the answer, the lists are asked for again.
        responder(test::REHUSADA);
        EXPECT_EQ(deAccion("datos_principal").size(), listas + 1);
        EXPECT_TRUE(principal->hayCargando);
        EXPECT_FALSE(principal->hayPopup);
    }
}

TEST_F(AccionesTest, ACancelledConfirmationSendsNothing) {
    abrirCon(todas());
    const size_t antes = http->count();
    tocar(de("t1", "bt_cancel.png"));
    cancelarPopup();
    EXPECT_FALSE(principal->hayPopup);
    // Cancelling has to give the taps back, or the rows would stay dead with no popup in sight.
    EXPECT_TRUE(principal->dejamosPulsarPartida);
    EXPECT_EQ(http->count(), antes);
}

TEST_F(AccionesTest, TheDeleteAllButtonAsksAndSendsTheActionWithoutAMatch) {
    abrirCon(todas());
    tocar(principal->btBorrarTerminadas);
    ASSERT_TRUE(principal->hayPopup);
    EXPECT_EQ(principal->accion, "ELIMINAR_PARTIDAS_TERMINADAS");
    EXPECT_NE(texto(T("desea_eliminar_todas_partidas_terminadas")), nullptr);
    aceptar();
    const auto enviadas = deAccion("eliminar_partidas_terminadas");
    ASSERT_EQ(enviadas.size(), 1u);
    // This action concerns the player's whole list of finished matches, so the body must carry no
    // idPartida.
    EXPECT_EQ(test::miembros(enviadas[0]), conEnvoltorio({"idUsuario", "accion"}));
    responder(R"({"correcto":"true"})");
    // One request from opening the screen and one more after the answer.
    EXPECT_EQ(deAccion("datos_principal").size(), 2u);
}

TEST_F(AccionesTest, TappingAnInvitationAsksWhetherToPlayWithTheInvitersNameAsTitle) {
    abrirCon(todas());
    java->clearMessages();
    tocarFila(fila("p1"));
    esperarQuitarNotificaciones("p1", 1);
    EXPECT_EQ(audio->played.size(), 1u);
    ASSERT_TRUE(principal->hayPopup);
    EXPECT_EQ(principal->accion, "ACEPTAR_PARTIDA");
    EXPECT_NE(texto("Te ha invitado a una partida\n¿Quieres jugar?"), nullptr);
    EXPECT_NE(texto("bea"), nullptr);
    EXPECT_NE(imagen("alerta_nueva_partida.png"), nullptr);
    asentar();
    captura("principal_invitacion");

    // Cancelled first and accepted afterwards: saying no must send nothing and must leave the
    // invitation in its row, ready to be tapped again.
    cancelarPopup();
    EXPECT_TRUE(deAccion("aceptar_partida").empty());

    tocarFila(fila("p1"));
    aceptar();
    const auto enviadas = deAccion("aceptar_partida");
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(test::miembros(enviadas[0]), conEnvoltorio({"idUsuario", "idPartida", "accion"}));
    EXPECT_EQ(enviadas[0].text("idPartida"), "p1");
    responder(R"({"correcto":"true"})");
    EXPECT_EQ(deAccion("datos_principal").size(), 2u);
}

TEST_F(AccionesTest, TappingAMatchOpensItsMatchScreen) {
    abrirCon(todas());
    // The reference keeps the old screen alive after the match screen has replaced it; without it,
    // reading its fields below would touch a freed object.
    const eng::RefPtr<PantallaPrincipal> anterior(principal);
    const eng::RefPtr<DatosPartida> m1(datos(fila("m1")));
    java->clearMessages();
    tocarFila(fila("m1"));
    esperarQuitarNotificaciones("m1", 2);
    EXPECT_EQ(m1->ordenPublicidad, "orden-1");
    EXPECT_TRUE(anterior->abriendoPartida);
    // The screen being left no longer listens for pushes, so one that arrives during the change
    // cannot rebuild its rows.
    EXPECT_FALSE(PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector"));
    ASSERT_TRUE(camino("PantallaPartida"));
    auto* partida = h.findType<PantallaPartida>();
    ASSERT_NE(partida, nullptr);
    // Compares pointers, not contents: the match screen works on the very object of the row, so a
    // copy would fail here.
    EXPECT_EQ(partida->datosPartida.get(), m1.get());
    EXPECT_FALSE(partida->datosPartida->volverTerminadas);
}

TEST_F(AccionesTest, RowsThatWaitForSomeoneAndRowsWithoutAMatchOpenNothing) {
    Listas l = todas();
    Partida sinId;
    sinId.id = "";
    l.otro.push_back(sinId);
    abrirCon(l);
    // These are an invitation sent and the two random searches. The tap is noticed, as the
    // notifications message shows, but there is nobody to play against yet, so neither a question
    // nor a match screen follows.
    for (const char* id : {"p2", "p3", "m2"}) {
        SCOPED_TRACE(id);
        java->clearMessages();
        eng::LogSink::instance().clear();
        tocarFila(fila(id));
        EXPECT_EQ(java->count("quitarNotificacionesPartida"), 1u);
        EXPECT_FALSE(principal->hayPopup);
        EXPECT_FALSE(camino("PantallaPartida"));
    }
    java->clearMessages();
    // The match without an id is stopped earlier than the waiting rows: not even the notifications
    // message goes out, since it would have no match to name.
    tocarFila(fila(""));
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 0u);
    // The header rows and the new-match row carry no match.
    principal->listadoPartidas->jumpToTop();
    // The jump needs a frame before the item is where it will be tapped.
    h.step();
    h.tap(principal->listadoPartidas->getItem(1));
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 0u);
}

TEST_F(AccionesTest, ReplayingAFinishedMatchShowsTheNewListsFromTheirFirstPage) {
    abrirCon(todas());
    java->clearMessages();
    tocar(de("t1", "bt_rejugar.png"));
    EXPECT_TRUE(principal->hayCargando);
    const auto enviadas = deAccion("partida_usuario");
    ASSERT_EQ(enviadas.size(), 1u);
    // Unlike the other actions, the replay does not send the four list names; it adds the player's
    // name, the rival and the language, from which a new match can be made.
    EXPECT_EQ(test::miembros(enviadas[0]), (std::vector<std::string>{"idUsuario", "nombre", "idJugador2", "idioma",
                                                                     "accion", "version", "deviceID", "token"}));
    EXPECT_EQ(test::entero(enviadas[0], "idUsuario"), test::ID_JUGADOR);
    EXPECT_EQ(enviadas[0].text("nombre"), test::NOMBRE_JUGADOR);
    EXPECT_EQ(test::entero(enviadas[0], "idJugador2"), 55);
    EXPECT_EQ(enviadas[0].text("idioma"), "es");
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params, eng::Value(eng::ValueMap{{"myId", "PARTIDA TURNOS"}}));

    java->clearMessages();
    // With 35 matches the page limit shows: 30 rows on the first page, m1 to m30, and the other
    // five on the next, beginning with m31.
    responder(test::listas(35).json());
    EXPECT_FALSE(principal->hayCargando);
    EXPECT_EQ(filas().size(), 30u);
    EXPECT_EQ(datos(filas()[0])->idPartida, "m1");
    EXPECT_EQ(java->count("askNotificationPermission"), 0u);
    // Still the request of the opening: the replay's reply brings the lists itself, so asking for
    // them again would be a wasted trip.
    EXPECT_EQ(deAccion("datos_principal").size(), 1u);
    tocar(principal->btSiguiente);
    EXPECT_EQ(filas().size(), 5u);
    EXPECT_EQ(datos(filas()[0])->idPartida, "m31");
}

TEST_F(AccionesTest, ARefusedReplayShowsItsMessageAndKeepsThePage) {
    abrirCon(todas());
    const auto antes = idsFilas();
    tocar(de("t1", "bt_rejugar.png"));
    responder(R"({"correcto":"false","mensaje":"ya_tienes_partida"})");
    EXPECT_FALSE(principal->hayCargando);
    ASSERT_TRUE(principal->hayPopup);
    EXPECT_NE(texto("ya_tienes_partida"), nullptr);
    // The refused replay is not sent again, and the rows are compared by id to show that the page
    // was not rebuilt with other matches.
    EXPECT_EQ(deAccion("partida_usuario").size(), 1u);
    EXPECT_EQ(idsFilas(), antes);
}

TEST_F(AccionesTest, TheChatButtonTurnsOffAndOpensTheChatWithTheOpponent) {
    abrirCon(todas());
    eng::Sprite* chat = de("o1", "bt_chat_on.png");
    ASSERT_NE(chat, nullptr);
    tocar(chat);
    // The picture changes on the tap itself, before the chat's request has an answer.
    EXPECT_EQ(chat->imageName(), "bt_chat_off.png");
    EXPECT_TRUE(principal->chatAbierto);
    // The rival's id comes from the row's match, 77 for o1, and goes into both the screen and the
    // request.
    EXPECT_EQ(principal->idAmigoChat, 77);
    const auto pedidas = deAccion("mostrar_chat_nuevo");
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(test::entero(pedidas[0], "idAmigo"), 77);
}

TEST_F(AccionesTest, HiddenChatButtonsAreNotOnTheRows) {
    // Set before the screen opens, because the rows are built with or without the button then.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    abrirCon(todas());
    // The buttons are not created at all, rather than created and hidden, so there is nothing left
    // that could take a tap.
    EXPECT_TRUE(principal->botonesChat.empty());
    EXPECT_EQ(h.findByImage("bt_chat_on.png"), nullptr);
    EXPECT_EQ(h.findByImage("bt_chat_off.png"), nullptr);
}

TEST_F(AccionesTest, TheHeaderButtonsTakeTheirRoads) {
    abrirCon(todas());
    tocar(principal->btRefrescar);
    EXPECT_GT(principal->btRefrescar->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(deAccion("datos_principal").size(), 2u);
    EXPECT_TRUE(principal->hayCargando);
    // The lists have to arrive first: while they load, the options button does not answer.
    responder(todas().json());
    // The options menu and the new-match menu each replace the screen: one road per opening.
    tocar(principal->btOpciones);
    EXPECT_TRUE(camino("PantallaMenu"));
    abrirCon(todas());
    tocar(principal->btNuevaPartida);
    EXPECT_TRUE(camino("PantallaNuevaPartida"));
}

TEST_F(AccionesTest, NothingStartsWhileTheListsLoadAPopupIsUpOrAnAdWasJustShown) {
    abrirCon(todas());
    // Tries an X, the replay, both menu buttons and a row under whatever gate the caller has
    // raised. The counts and the log start afresh inside, so that it can run under one gate after
    // another and sees just its own effects.
    const auto intentar = [&] {
        const size_t peticiones = http->count();
        java->clearMessages();
        eng::LogSink::instance().clear();
        tocar(de("m1", "bt_cancel.png"));
        tocar(de("t1", "bt_rejugar.png"));
        tocar(principal->btOpciones);
        tocar(principal->btNuevaPartida);
        tocarFila(fila("m1"));
        EXPECT_EQ(http->count(), peticiones);
        EXPECT_EQ(java->count("quitarNotificacionesPartida"), 0u);
        EXPECT_FALSE(camino("PantallaMenu"));
        EXPECT_FALSE(camino("PantallaNuevaPartida"));
        // An X that got through would have stored its action here even if its popup had been hard
        // to see under another.
        EXPECT_EQ(principal->accion, "");
    };
    {
        SCOPED_TRACE("loading");
        tocar(principal->btRefrescar);
        ASSERT_TRUE(principal->hayCargando);
        intentar();
        responder(todas().json());
    }
    {
        SCOPED_TRACE("popup");
        // An alert raised directly carries no action, so the empty action checked by the attempts
        // is not disturbed by the gate itself.
        principal->mostrarAlerta("aviso", "");
        intentar();
        cancelarPopup();
    }
    {
        SCOPED_TRACE("the second after an ad");
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
        tocar(principal->btRefrescar);
        Listas l = todas();
        l.otrosJuegos = {R"({"nombre":"Otro","urlAndroid":"market://details?id=otro","key":3})"};
        responder(l.json());
        h.step();
        // After the ad the taps stay off for a moment with no overlay up. The two checks below
        // make sure that this gate is the one being tried, not the loading one.
        puente("resetearPubliCompleta");
        ASSERT_FALSE(principal->dejamosPulsarPartida);
        ASSERT_FALSE(principal->hayCargando);
        intentar();
        // The other-games icons still open their links.
        eng::Node* pie = principal->listadoPartidas->getItems().back();
        tocar(imagenEn(pie, "user.jpg"));
        EXPECT_EQ(test::openedUrls(), (std::vector<std::string>{"market://details?id=otro"}));
    }
}

// Taps quicker than the match screen takes over: the row opens its match once, and neither the row again nor
// its X does anything.
TEST_F(AccionesTest, AMatchTappedTwiceQuicklyOpensOnce) {
    abrirCon(todas());
    const eng::RefPtr<PantallaPrincipal> anterior(principal);
    java->clearMessages();
    // Both points are worked out before the first touch, because the three touches go in one frame
    // and there is no time between them to look for anything.
    const eng::Vec2 enFila = aLaVista(fila("m1"));
    const eng::Vec2 enX = test::Harness::centreOf(de("m1", "bt_cancel.png"));
    h.tapInOneFrame({enFila, enFila, enX});
    h.step();
    esperarQuitarNotificaciones("m1", 2);
    // The second touch is dropped before its sound, so it is not merely a second opening that is
    // prevented.
    EXPECT_EQ(audio->playCount("sonido/item_lista_tocado.mp3"), 1u);
    EXPECT_TRUE(abierta("PantallaPartida"));
    EXPECT_FALSE(anterior->hayPopup);
    // The touch on the X left no trace either: its action would otherwise be waiting on a screen
    // that is going away.
    EXPECT_EQ(anterior->accion, "");
}

TEST_F(AccionesTest, AHiddenPageArrowLetsTheTouchReachTheRowUnderIt) {
    abrirCon(todas());
    ASSERT_FALSE(principal->btAnterior->isVisible());
    // The first row under the arrow's place.
    principal->listadoPartidas->setScrollOffset(100);
    h.step();
    java->clearMessages();
    // The arrow is hidden on the first page but keeps its position. The message for m1 proves that
    // the touch went through to the row instead of being swallowed.
    h.tap(principal->btAnterior->getPosition());
    esperarQuitarNotificaciones("m1", 2);
}

TEST_F(AccionesTest, ARenewedTokenInAnActionsReplyIsKeptForTheListsThatFollow) {
    abrirCon(todas());
    // One accepted reply and one refused: the token has to be kept in both, since it does not
    // depend on whether the action succeeded.
    for (const char* cuerpo : {R"({"correcto":"true","newToken":"sesion-2"})",
                               R"({"correcto":"false","mensaje":"error","newToken":"sesion-3"})"}) {
        SCOPED_TRACE(cuerpo);
        const std::string esperado =
            std::string(cuerpo).find("sesion-2") != std::string::npos ? "sesion-2" : "sesion-3";
        tocar(de("m1", "bt_cancel.png"));
        aceptar();
        responder(cuerpo);
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), esperado);
        // Depends on the order of the steps: the token is stored before the lists are asked for.
        // The other way round, that request would still carry the old one.
        EXPECT_EQ(deAccion("datos_principal").back().text("token"), esperado);
        // Answering the lists lowers the overlay, so that the X of the next pass responds.
        responder(todas().json());
    }
}

TEST_F(AccionesTest, ARenewedTokenIsKeptEvenWhenTheScreenIsGoneBeforeTheReply) {
    abrirCon(todas());
    tocar(de("m1", "bt_cancel.png"));
    aceptar();
    // The request is kept unanswered so that its reply can be given by index once another screen
    // has taken over.
    const auto p = pendiente();
    ASSERT_TRUE(p);
    abrirPantalla();
    h.step(2);
    http->answer(p->index, R"({"correcto":"true","newToken":"sesion-9"})");
    h.step(2);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "sesion-9");
    // Keeping the token must not depend on the screen being alive, but the reload does: the late
    // reply asks for no lists on behalf of a screen that is gone.
    EXPECT_EQ(deAccion("datos_principal").size(), 1u);
}

TEST_F(AccionesTest, APushWhileAConfirmationIsOpenKeepsTheActionItWillConfirm) {
    abrirCon(todas());
    tocar(de("t1", "bt_cancel.png"));
    ASSERT_EQ(principal->accion, "ELIMINAR_PARTIDA");
    Partida empujada;
    empujada.id = "n1";
    // The push puts n1 at the front, so the page is rebuilt under the open question and the row of
    // t1 is no longer the one that was tapped.
    puente("RefrescarSelector", eng::ValueMap{{"datosPartida", empujada.json()}});
    ASSERT_EQ(idsFilas().front(), "n1");
    EXPECT_EQ(principal->accion, "ELIMINAR_PARTIDA");
    // The action and its match are kept together while the question is up. Clearing them on the
    // rebuild would leave the accept button with nothing to send, although the player still reads
    // the question about t1.
    EXPECT_EQ(principal->idPartidaAccion, "t1");
    aceptar();
    const auto enviadas = deAccion("eliminar_partida");
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].text("idPartida"), "t1");

    // With no confirmation open a page build forgets a cancelled one.
    responder(R"({"correcto":"true"})");
    responder(todas().json());
    tocar(de("t1", "bt_cancel.png"));
    cancelarPopup();
    // Cancelling by itself leaves the action stored; it is the next page build with no popup open
    // that clears it. The same push therefore has the opposite effect to the one above.
    EXPECT_EQ(principal->accion, "ELIMINAR_PARTIDA");
    puente("RefrescarSelector", eng::ValueMap{{"datosPartida", empujada.json()}});
    EXPECT_EQ(principal->accion, "");
    EXPECT_EQ(principal->idPartidaAccion, "");
}

}  // namespace
