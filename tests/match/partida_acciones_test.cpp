// The match screen's buttons: the round after its tutorial (once per minigame), the rosco after its tutorial
// (every time), the rematch and the new match with the same opponent, the bell, adding a friend, the chat,
// sharing and the sound switch, each request member by member and each reply's outcome.
#include <string>

#include "core/ImagenFB.h"
#include "match/MiniJuego_3_unir.h"
#include "match/PantallaTablero.h"
#include "tests/match/PartidaTest.h"

namespace {

using test::CONTRINCANTE;
using test::PARTIDA;

// Fixture for the button tests. Its helpers carry a popup from settling to its tap: aceptarPopup
// presses the green button and leaves the test to see what opens, while cancelarPopup presses the
// close button and waits until the popup is gone, so the screen takes taps again. abierta then
// looks for the scene that an accepted popup asked for. The tests share the inherited harness h,
// the fake server http and the platform recorder java.
class PartidaAccionesTest : public test::PartidaTest {
protected:
    // The popup's green accept button, once the popup has settled.
    void aceptarPopup(PantallaPartida* p) {
        asentarPopup(p);
        // A fatal assertion in a void helper leaves just the helper: the test is marked as failed,
        // but its body goes on after the call.
        ASSERT_NE(p->ventanaAlerta, nullptr);
        eng::Sprite* aceptar = h.findByImage(p->ventanaAlerta, "bt_verde.png");
        ASSERT_NE(aceptar, nullptr);
        h.tap(aceptar);
    }
    void cancelarPopup(PantallaPartida* p) {
        asentarPopup(p);
        ASSERT_NE(p->btCerrar, nullptr);
        h.tap(p->btCerrar);
        // The wait matters to the callers, which tap the screen's own buttons or open another
        // screen straight afterwards.
        esperarCierre(p);
    }
    // The running scene's layer of that type, once the scene the screen asked for runs.
    template <class T>
    T* abierta() {
        // The scene change is not immediate, so this steps until the type turns up or the limit of
        // 1 is reached. The result of the wait is dropped on purpose: the search below returns
        // null after a timeout, and the caller checks that.
        hastaQue([&] { return test::Harness::findType<T>(h.scene()) != nullptr; }, 1);
        return test::Harness::findType<T>(h.scene());
    }
};

// ---- the rounds

TEST_F(PartidaAccionesTest, AMinigamesTutorialComesBeforeItsFirstPlayOnlyAndClosingItOpensTheRound) {
    // The arguments of registro are state, turn, round and, when given, winner: a started match,
    // my turn, round 2.
    auto d = registro(1, 1, 2);  // round 2 is minigame 3
    d->palabrasJuego3 = {"casa", "perro", "gato", "mesa"};
    PantallaPartida* p = abrirPartida(d);
    EXPECT_FALSE(BDLocal::getBoolForKey("TUTORIAL_3"));
    // TUTORIAL_3 is still unset, so this tap raises the tutorial instead of the round.
    h.tap(p->btJugar);
    // Stored when shown, before it is closed.
    EXPECT_TRUE(BDLocal::getBoolForKey("TUTORIAL_3"));
    EXPECT_EQ(p->accion, "TUTORIAL_3");
    ASSERT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "pop_tuto_3.png"), nullptr);
    asentarPopup(p);
    captura("partida_tutorial_minijuego");
    aceptarPopup(p);
    auto* ronda = abierta<MiniJuego_3_unir>();
    ASSERT_NE(ronda, nullptr);
    EXPECT_EQ(ronda->datosPartida->idPartida, PARTIDA);

    // The next match whose round is minigame 3 opens it at once (the round's saved play set aside).
    JugadaGuardada::borrar(PARTIDA);
    // The same record again, but TUTORIAL_3 is now stored, so one tap must be enough.
    abrirPartida(d);
    // The fixture's pantalla is the screen just opened; p still points to the one before it.
    h.tap(pantalla->btJugar);
    EXPECT_NE(abierta<MiniJuego_3_unir>(), nullptr);
}

// Both ways of closing the tutorial run through the same checks. Unlike the minigames' tutorial,
// no stored flag is involved, so the second pass must show the popup again.
TEST_F(PartidaAccionesTest, TheRoscosTutorialComesEveryTimeWithTheSecondsWonAndTheBackKeyOpensTheBoardToo) {
    for (bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "closed by the back key" : "closed by its button");
        // Opening a match screen raises this counter, and a high count brings a full-screen ad
        // that holds taps. Zero keeps the ad out of both passes.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
        JugadaGuardada::borrar(PARTIDA);  // the board saves its play as it opens
        auto d = registro(1, 1, 5);
        d->segundos1 = {"12", "7", "11", "3"};
        PantallaPartida* p = abrirPartida(d);
        ASSERT_EQ(p->btJugar->imageName(), "bt_jugar_rosco_01.png");
        h.tap(p->btJugar);
        EXPECT_EQ(p->accion, PantallaPartida::ACCION_TUTORIAL_ROSCO);
        ASSERT_TRUE(p->hayPopup);
        // The seconds won are the sum of the four rounds, stored as texts: 12 + 7 + 11 + 3 = 33.
        // The 180 is a fixed part of the sentence expected here.
        EXPECT_NE(
            h.findByText(p->ventanaAlerta,
                         "Tienes 33 seg. mas 180 de regalo.\nJuega el rosco completo hasta que acabe el tiempo "
                         "sin salir del juego.\n¿Dispuesto a ganar la partida?"),
            nullptr);
        if (tecla) {
            asentarPopup(p);
            // On this popup the back key counts as accepting: it must lead to the board and not
            // back to the bare match screen.
            h.pressBack();
        } else {
            aceptarPopup(p);
        }
        auto* tablero = abierta<PantallaTablero>();
        ASSERT_NE(tablero, nullptr);
        EXPECT_FALSE(tablero->jugarSolo);
        // The board has to carry this match's record, since its result is reported for that match.
        EXPECT_EQ(tablero->datosPartida->idPartida, PARTIDA);
    }
}

// ---- rematch and a new match

TEST_F(PartidaAccionesTest, AFinishedMatchsRematchAsksForANewMatchWithTheSameOpponent) {
    // State 2 with the player's own id as the winner: a finished match that was won.
    PantallaPartida* p = abrirPartida(registro(2, 0, 5, test::ID_JUGADOR));
    h.tap(p->btJugar);
    EXPECT_EQ(p->accion, PantallaPartida::ACCION_REVANCHA);
    ASSERT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "alerta_nueva_partida.png"), nullptr);
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("volver_jugar")), nullptr);
    asentarPopup(p);
    captura("partida_revancha");
    h.tap(p->btConfirmar);
    esperarCierre(p);
    // Confirming clears the tag and raises the overlay before any reply has come, so a second tap
    // cannot act on the old question.
    EXPECT_EQ(p->accion, "");
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(peticiones("partida_usuario").size(), 1u);
    // A finished match asks by opponent: idJugador2 is sent and idPartida is not among the
    // members. Compare the rematch of a started match, which names the match too.
    test::esperarPeticionUsuario(peticiones("partida_usuario")[0], {{"idioma", "es"},
                                                                    {"idUsuario", test::ID_JUGADOR},
                                                                    {"nombre", "Lucía"},
                                                                    {"idJugador2", CONTRINCANTE},
                                                                    {"accion", "partida_usuario"}});
    // "crear_partida": the new match's screen.
    responderUltima(test::conPartida(test::miembrosPartida("p-new", 1, 1, 1), "crear_partida"));
    // The reply carries another id, so finding "p-new" shows that a screen for the new match took
    // over from the finished one.
    EXPECT_NE(test::partidaAbierta("p-new"), nullptr);
}

TEST_F(PartidaAccionesTest, ARematchReplyThatCreatesNoMatchGoesToTheMainScreenAndARefusalIsAlerted) {
    PantallaPartida* p = abrirPartida(registro(2, 0, 5, CONTRINCANTE));
    h.tap(p->btJugar);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    // The refusal's message is a text key: the alert shows its translation, not the raw word.
    responderUltima(test::rechazada("partida_existente"));
    EXPECT_FALSE(p->hayCargando);
    ASSERT_TRUE(p->hayPopup);
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("partida_existente")), nullptr);
    EXPECT_EQ(p->accion, "");
    // One refusal ends the attempt. Loading a match, by contrast, is tried again many times before
    // its alert.
    EXPECT_EQ(http->count(), 1u);  // no resend
    cancelarPopup(p);
    // The same screen stays after the alert, with its tag cleared, so the second attempt can start
    // from the same button.
    EXPECT_EQ(test::partidaAbierta(), p);

    h.tap(p->btJugar);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    // Accepted by the server but without a match to open: there is no new screen to show, so the
    // player lands on the main screen.
    responderUltima(R"({"correcto":"true","mensaje":"partida_pendiente"})");
    EXPECT_TRUE(enPrincipal());
}

TEST_F(PartidaAccionesTest, AStartedMatchWithAResultAsksForARematchOfThisMatch) {
    // State 1 with a winner already set. It is this pair, not the state alone, that selects
    // "partida_revancha" instead of "partida_usuario".
    PantallaPartida* p = abrirPartida(registro(1, 1, 3, CONTRINCANTE));
    h.tap(p->btJugar);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    ASSERT_EQ(peticiones("partida_revancha").size(), 1u);
    test::esperarPeticionPartida(peticiones("partida_revancha")[0], {{"idioma", "es"},
                                                                     {"idUsuario", test::ID_JUGADOR},
                                                                     {"idJugador2", CONTRINCANTE},
                                                                     {"idPartida", PARTIDA},
                                                                     {"accion", "partida_revancha"}});
    // The two requests exclude each other: one confirmation must not send both.
    EXPECT_EQ(peticiones("partida_usuario").size(), 0u);
}

TEST_F(PartidaAccionesTest, AnExpiredMatchOffersANewMatchAtOnceAndItsButtonFollowsTheResult) {
    // Confirming the offer shown at the build: a new match with the same opponent.
    PantallaPartida* p = abrirPartida(registro(4, 1, 3, CONTRINCANTE));
    // The popup is up without a tap: the build itself raised it and set the tag to ACCION_NUEVA.
    ASSERT_TRUE(p->hayPopup);
    EXPECT_EQ(p->accion, PantallaPartida::ACCION_NUEVA);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    ASSERT_EQ(peticiones("partida_usuario").size(), 1u);
    EXPECT_EQ(test::entero(peticiones("partida_usuario")[0], "idJugador2"), CONTRINCANTE);
    // The refusal ends the request and leaves an alert, which is closed before the next screen is
    // opened.
    responderUltima(test::rechazada("ERROR_CONEXION"));
    cancelarPopup(p);

    // Cancelled, with a result: the button asks again, as a rematch.
    p = abrirPartida(registro(3, 0, 3, CONTRINCANTE));
    cancelarPopup(p);
    EXPECT_EQ(p->accion, PantallaPartida::ACCION_NUEVA);  // a cancel leaves the tag
    // Winner 0 is a draw, which counts as a result. The tap therefore replaces the ACCION_NUEVA
    // tag left by the cancel with ACCION_REVANCHA.
    h.tap(p->btJugar);
    EXPECT_EQ(p->accion, PantallaPartida::ACCION_REVANCHA);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "alerta_nueva_partida.png"), nullptr);

    // Cancelled, with no result: the button says "revancha" and asks for one, never a round of a dead match.
    BDLocal::setTrueForKey("TUTORIAL_1");
    // Winner -1 means no result yet. With TUTORIAL_1 stored, a tap that wrongly led to round 3
    // would open it directly, and the check on the open screen below would notice.
    p = abrirPartida(registro(4, 1, 3, -1));
    cancelarPopup(p);
    h.tap(p->btJugar);
    EXPECT_EQ(p->accion, PantallaPartida::ACCION_REVANCHA);
    EXPECT_EQ(test::partidaAbierta(), p);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    esperarCierre(p);
    // The count runs over the whole test: one request from the first part, whose refusal was not
    // resent, and one from here.
    EXPECT_EQ(peticiones("partida_usuario").size(), 2u);
}

// The play button's caption and its tap agree for every state and winner: "revancha" asks for a rematch, any
// other button opens the round.
TEST_F(PartidaAccionesTest, ThePlayButtonsCaptionAndItsTapAgreeForEveryStateAndWinner) {
    // One combination of state and winner, with the caption expected for it.
    struct Caso {
        int estado, ganador;
        bool revancha;
    };
    // In state 1 the winner decides: -1 and -2 are no result and leave the round to play, while 0
    // (a draw) or a player's id asks for a rematch. In states 2, 3 and 4 the winner makes no
    // difference: {2, -1} and {4, -2} are rematches as well.
    const Caso casos[] = {
        {1, -1, false}, {1, -2, false}, {1, 0, true},  {1, CONTRINCANTE, true}, {1, test::ID_JUGADOR, true},
        {2, -1, true},  {2, 0, true},   {2, -2, true}, {3, -1, true},           {3, CONTRINCANTE, true},
        {4, -1, true},  {4, -2, true},  {4, 0, true},
    };
    // The cases use round 3, which is minigame 1 in the default record. With its tutorial marked
    // as seen, a tap goes straight to the round.
    BDLocal::setTrueForKey("TUTORIAL_1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "estado " << c.estado << " ganador " << c.ganador);
        JugadaGuardada::borrar(PARTIDA);  // a round opened before saves its play as it starts
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);  // no full-screen ad holds the taps
        PantallaPartida* p = abrirPartida(registro(c.estado, 1, 3, c.ganador));
        if (p->hayPopup) cancelarPopup(p);  // the offer of an expired or cancelled match
        ASSERT_NE(p->btJugar, nullptr);
        // The caption is a label beside the button, not a child of it, so the search starts at the
        // button's parent.
        EXPECT_EQ(h.findByText(p->btJugar->getParent(), T("revancha")) != nullptr, c.revancha);
        // Checked together with the line above, this allows exactly one of the two captions, never
        // both or neither.
        EXPECT_EQ(h.findByText(p->btJugar->getParent(), T("jugar")) != nullptr, !c.revancha);
        h.tap(p->btJugar);
        if (c.revancha) {
            // Fatal, and placed before the reads of p: had a round opened, p would no longer be
            // the screen on show.
            ASSERT_EQ(test::partidaAbierta(), p) << "no round of a match that asks for a rematch";
            EXPECT_EQ(p->accion, PantallaPartida::ACCION_REVANCHA);
            EXPECT_TRUE(p->hayPopup);
        } else {
            EXPECT_NE(abierta<MiniJuego_0_BASE>(), nullptr) << "the round opens";
        }
    }
}

TEST_F(PartidaAccionesTest, WithoutAnOpponentIdTheRematchIsRefusedWithAnAlertAndNoRequest) {
    auto d = registro(2, 0, 5, test::ID_JUGADOR);
    // Zero stands for no opponent id, so there is nobody to send the request for.
    d->idContrincante = 0;
    PantallaPartida* p = abrirPartida(d);
    h.tap(p->btJugar);
    asentarPopup(p);
    h.tap(p->btConfirmar);
    // The confirmation popup has to close before the alert can come up. Looking for the alert's
    // own text keeps the old popup from ending the wait too early.
    ASSERT_TRUE(
        hastaQue([&] { return p->hayPopup && h.findByText(p->ventanaAlerta, T("error_buscar_usuario")); }));
    // The check happens before sending: no request goes out and no overlay is left waiting for a
    // reply.
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(p->hayCargando);
    EXPECT_EQ(p->accion, "");
}

// ---- the bell, a new friend, the chat, sharing and sound

TEST_F(PartidaAccionesTest, TheBellRemindsTheOpponentAndShowsTheServersText) {
    // Turn 0 is the opponent's, the case in which the bell takes taps.
    PantallaPartida* p = abrirPartida(registro(1, 0, 2));
    h.tap(p->btCampana);
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    test::esperarPeticionPartida(http->at(0),
                                 {{"idUsuario", test::ID_JUGADOR}, {"idPartida", PARTIDA}, {"accion", "ding"}});
    responderUltima(R"({"correcto":"true","mensaje":"Le hemos avisado"})");
    EXPECT_FALSE(p->hayCargando);
    ASSERT_TRUE(p->hayPopup);
    // The server's sentence is shown word for word, whereas the failure further down goes through
    // a text key.
    EXPECT_NE(h.findByText(p->ventanaAlerta, "Le hemos avisado"), nullptr);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "aviso_campana.png"), nullptr);
    asentarPopup(p);
    captura("partida_campana");
    cancelarPopup(p);

    h.tap(p->btCampana);
    fallarUltima();
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("ERROR_CONEXION")), nullptr);
    // Two taps, two requests: a failed reminder is not repeated by itself.
    EXPECT_EQ(http->count(), 2u);
}

TEST_F(PartidaAccionesTest, AddingTheOpponentAsAFriendSaysSoOrShowsTheRefusal) {
    PantallaPartida* p = abrirPartida(registro());
    h.tap(p->btAmigo);
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    test::esperarPeticionUsuario(
        http->at(0), {{"idUsuario", test::ID_JUGADOR}, {"idNuevoAmigo", CONTRINCANTE}, {"accion", "nuevo_amigo"}});
    responderUltima(R"({"correcto":"true","mensaje":"ok"})");
    EXPECT_FALSE(p->hayCargando);
    // The reply's own "ok" is not what the player reads: success has a fixed text of its own.
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("amigo_añadido_correctamente")), nullptr);
    EXPECT_NE(h.findByImage(p->ventanaAlerta, "alerta_nuevo_amigo.png"), nullptr);
    cancelarPopup(p);

    h.tap(p->btAmigo);
    responderUltima(test::rechazada("ya_es_amigo"));
    // A refusal does show the server's message, looked up as a text key.
    EXPECT_NE(h.findByText(p->ventanaAlerta, T("ya_es_amigo")), nullptr);
    EXPECT_EQ(http->count(), 2u);
}

TEST_F(PartidaAccionesTest, TheChatOpensWithTheOpponent) {
    PantallaPartida* p = abrirPartida(registro());
    h.tap(p->btChat);
    EXPECT_TRUE(p->chatAbierto);
    // The chat is tied to the opponent's id taken from the record, not to the match id.
    EXPECT_EQ(p->idAmigoChat, CONTRINCANTE);
}

TEST_F(PartidaAccionesTest, SharingCapturesTheScreenUnderTheHeaderOrLinksFacebookFirst) {
    PantallaPartida* p = abrirPartida(registro());
    h.tap(p->btCompartir);
    // No Facebook id is stored yet, so the tap starts the login and the header used for the
    // capture is not created.
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_EQ(p->cabeceraCompartir, nullptr);

    // With an id stored, the reopened screen takes the sharing road at the first tap.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-7");
    p = abrirPartida(registro());
    h.tap(p->btCompartir);
    ASSERT_NE(p->cabeceraCompartir, nullptr);
    EXPECT_EQ(p->cabeceraCompartir->imageName(), "cabecera_texto.png");
    EXPECT_EQ(p->cabeceraCompartir->getPosition(), eng::Vec2(240, 95));
    // Still the one login from the first half: the second tap did not ask for another.
    EXPECT_EQ(java->count("loginFB"), 1u);
}

TEST_F(PartidaAccionesTest, TheSoundSwitchTurnsTheSettingAndItsPicture) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    PantallaPartida* p = abrirPartida(registro());
    h.tap(p->btSonido);
    // The picture and the stored setting have to change together, since the next build picks the
    // picture from the setting.
    EXPECT_EQ(p->btSonido->imageName(), "sonido_off.png");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    h.tap(p->btSonido);
    EXPECT_EQ(p->btSonido->imageName(), "sonido_on.png");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
}

// Facebook avatars: each player's picture over its frame, moved together by the final view.
TEST_F(PartidaAccionesTest, FacebookAvatarsAreLoadedForBothPlayers) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-7");
    auto d = registro(2, 0, 5, 0);
    d->fbContrincante = "fb-977";
    PantallaPartida* p = abrirPartida(d);
    // Two nodes per player: index 0 is the downloaded picture, index 1 the frame.
    ASSERT_EQ(p->avatarPropio.size(), 2u);
    ASSERT_EQ(p->avatarContrincante.size(), 2u);
    // State 2 uses the final view, where the players stand at y 380 instead of 660. Both nodes
    // must have moved, or the picture would part from its frame.
    for (eng::Node* n : p->avatarPropio) EXPECT_EQ(n->getPosition(), eng::Vec2(90, 380));
    for (eng::Node* n : p->avatarContrincante) EXPECT_EQ(n->getPosition(), eng::Vec2(390, 380));
    auto* propio = dynamic_cast<ImagenFB*>(p->avatarPropio[0]);
    ASSERT_NE(propio, nullptr);
    EXPECT_FLOAT_EQ(propio->getScale(), 1.03f);
    EXPECT_EQ(static_cast<eng::Sprite*>(p->avatarPropio[1])->imageName(), "avatar_generico_trans.png");
    const auto descargas = http->requests();
    // The two downloads are the only traffic of this build, the player's own picture first and the
    // opponent's second.
    ASSERT_EQ(descargas.size(), 2u);
    EXPECT_EQ(descargas[0].url, ImagenFB::urlPerfilFacebook("fb-7"));
    EXPECT_EQ(descargas[1].url, ImagenFB::urlPerfilFacebook("fb-977"));
}

}  // namespace
