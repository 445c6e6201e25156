// Reporting a minigame on a test round: the saved play written at set-up and on each score, the exact
// "toma_jugada" text, the accepted reply with its end-of-round popup, refusals and their resends with the current
// session, "error_info_partida", a round reported once, and no log line holding the play or the token.
#include <fmt/format.h>

#include "core/Constantes.h"
#include "core/UtilidadesServidor.h"
#include "dialogs/Piezas.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarJugada;
using test::RondaPrueba;
using test::RondaTest;

class JugadaTest : public RondaTest {
protected:
    // A round in play, past its countdown.
    RondaPrueba* jugar(int numJuego = 1) {
        RondaPrueba::Forma forma;
        forma.numJuego = numJuego;
        RondaPrueba* r = abrirRonda(forma);
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        return r;
    }
};

TEST_F(JugadaTest, TheSavedPlayIsWrittenAtSetUpAndAfterEveryScoreNothingSent) {
    RondaPrueba* r = jugar();
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA),
              R"({"idPartida":"p-31","idUsuario":7,"ronda":2,"segundos":0,"accion":"toma_jugada",)"
              R"("version":"2","deviceID":"dispositivo-1","token":"sesion-1"})");
    r->acertar();
    r->acertar();
    EXPECT_EQ(enteroGuardado("segundos"), 4);
    EXPECT_EQ(r->labelPuntos->getString(), "4");
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 2u);
    EXPECT_EQ(http->count(), 0u);
}

TEST_F(JugadaTest, AnEarlyEndSendsTheScoreAndTheAcceptedReplyShowsTheEndPopupThenTheMatchScreen) {
    RondaPrueba* r = jugar(4);
    r->btPasar = Piezas::imagen(r, "bt_azul.png", {240, 150});
    for (int i = 0; i < 3; ++i) r->acertar();
    r->mandarJugada(r);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_TRUE(r->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    const auto peticion = http->at(0);
    EXPECT_EQ(peticion.body, R"({"idPartida":"p-31","idUsuario":7,"ronda":2,"segundos":6,"accion":"toma_jugada",)"
                             R"("version":"2","deviceID":"dispositivo-1","token":"sesion-1"})");
    esperarJugada(peticion, 6);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), peticion.body);

    responderUltima(test::partidaAceptada());
    EXPECT_FALSE(r->hayCargando);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
    EXPECT_NE(r->datosPartida.get(), partida.get());
    EXPECT_EQ(r->datosPartida->ronda, 3);
    EXPECT_EQ(r->datosPartida->nombreContrincante, "Ana");

    // The popup: dark at 200, the window dropping in, its text and its button.
    EXPECT_TRUE(r->hayPopup);
    EXPECT_TRUE(r->juegoActivo);
    ASSERT_NE(r->fondoAlerta, nullptr);
    EXPECT_EQ(r->fondoAlerta->getOpacity(), 200);
    EXPECT_EQ(r->fondoAlerta->getLocalZOrder(), 100);
    EXPECT_GT(r->ventanaAlerta->getPositionY(), 0);  // dropping in from a screen height above
    h.advance(0.4);
    EXPECT_EQ(r->ventanaAlerta->getPosition(), eng::Vec2(0, 0));
    EXPECT_FALSE(r->btPasar->isVisible());
    test::comprobarTabla(r->ventanaAlerta,
                         {{"pop_minijuego_terminado.png", {240, 400}},
                          {"Mini juego acabado, has conseguido ¡6 segundos!", {240, 120}, {}, Piezas::BOLD, 36},
                          {"bt_verde.png", {240, 82}, 11},
                          {T("aceptar"), {240, 85}, 11, Piezas::BOLD, 32}});
    eng::Label* texto = h.findByText("Mini juego acabado, has conseguido ¡6 segundos!");
    EXPECT_EQ(texto->getDimensions(), eng::Size(420, 300));
    EXPECT_EQ(texto->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(texto->getVerticalAlignment(), eng::TextVAlignment::Top);
    eng::Sprite* boton = h.findByImage(r->ventanaAlerta, "bt_verde.png");
    captura("ronda_fin_de_ronda");

    h.tap(boton);
    EXPECT_NE(vueltaAPartida(), nullptr);
}

// An accepted reply clears the saved play under the match id it was saved under, whatever match it names.
TEST_F(JugadaTest, TheSavedPlayIsClearedUnderTheIdItWasSavedUnder) {
    RondaPrueba* r = jugar();
    JugadaGuardada::guardar("otra", "jugada de otra partida");
    r->mandarJugada(r);
    responderUltima(test::partidaAceptada("otra"));
    EXPECT_EQ(r->datosPartida->idPartida, "otra");
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
    EXPECT_EQ(JugadaGuardada::leer("otra"), "jugada de otra partida");
}

// The back key on the end popup does what its button does.
TEST_F(JugadaTest, TheBackKeyOnTheEndPopupTakesTheButtonsRoad) {
    RondaPrueba* r = jugar();
    r->mandarJugada(r);
    responderUltima(test::partidaAceptada());
    h.advance(0.4);
    h.pressBack();
    EXPECT_NE(vueltaAPartida(), nullptr);
}

TEST_F(JugadaTest, ARoundThatTimesOutWith0PointsSends0AndSaysSo) {
    RondaPrueba* r = jugar();
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 40));
    esperarJugada(jugadas()[0], 0);
    responderUltima(test::partidaAceptada());
    EXPECT_NE(h.findByText("Mini juego acabado, has conseguido ¡0 segundos!"), nullptr);
    EXPECT_TRUE(r->hayPopup);
}

// 21 refusals: 21 resends of the saved play, each with the session of the moment and each after a longer wait
// than the one before (k units before the k-th, the 21 adding up to 32 s), then one alert; closing it takes the
// main-screen road and the saved play stays to be sent again.
TEST_F(JugadaTest, TwentyOneRefusalsGiveTwentyOneResendsThenOneAlertThatLeadsToTheMainScreen) {
    RondaPrueba* r = jugar();
    r->acertar();
    r->mandarJugada(r);
    const std::string enviada = http->at(0).body;
    const double unidad = 32.0 / (21 * 22 / 2);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        if (i == 5) BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-2");  // a renewed token
        const double respondida = ahora();
        responderUltima(i % 2 ? test::rechazo("error_servidor") : "no es json");
        EXPECT_EQ(http->count(), static_cast<size_t>(i + 1)) << "no resend before its wait";
        EXPECT_TRUE(r->hayCargando);
        esperarPeticion();
        ASSERT_EQ(http->count(), static_cast<size_t>(i + 2));
        EXPECT_NEAR(http->at(http->count() - 1).t - respondida, (i + 1) * unidad, 2.0 / 60);
        EXPECT_TRUE(r->hayCargando);
        EXPECT_FALSE(r->hayPopup);
        esperarJugada(http->at(http->count() - 1), 2, i >= 5 ? "sesion-2" : "sesion-1");
    }
    EXPECT_EQ(r->reintentos, 21);
    responderUltima(test::rechazo("error_servidor"));
    EXPECT_EQ(http->count(), 22u);  // the 22nd resend never goes
    EXPECT_FALSE(r->hayCargando);
    EXPECT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByText("error_servidor"), nullptr);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), enviada);
    h.advance(0.4);
    captura("ronda_alerta_tras_reenvios");

    h.tap(r->btCerrar);
    h.advance(0.25);
    EXPECT_TRUE(abierta("PantallaPrincipal"));
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), enviada);
}

// A match the server no longer has for the player: no resend could ever get the play in, so it goes.
TEST_F(JugadaTest, AFailedTransferIsResentAndMatchInfoLostGoesToTheMainScreenDroppingThePlay) {
    RondaPrueba* r = jugar();
    r->mandarJugada(r);
    http->fail(0);
    aterrizar();
    esperarPeticion();
    ASSERT_EQ(http->count(), 2u);
    EXPECT_EQ(r->reintentos, 1);
    const eng::RefPtr<RondaPrueba> sigue(r);  // the main screen takes its place
    responderUltima(test::rechazo("error_info_partida"));
    EXPECT_EQ(test::deAccion(*http, "toma_jugada").size(), 2u);
    EXPECT_FALSE(r->hayPopup);
    EXPECT_TRUE(abierta("PantallaPrincipal"));
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
}

// A play refused for good (its round closed): not sent again; the play goes, the alert says why, and closing it
// shows the match as the server has it.
TEST_F(JugadaTest, APlayRefusedForGoodIsNotResentAndItsAlertLeadsToTheMatch) {
    RondaPrueba* r = jugar();
    r->acertar();
    r->mandarJugada(r);
    responderUltima(test::rechazo("error_accion_partida"));
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
    EXPECT_FALSE(r->hayCargando);
    ASSERT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByText(r->ventanaAlerta, T("error_accion_partida")), nullptr);
    h.advance(Utilidades::CICLO_REENVIOS);
    EXPECT_EQ(jugadas().size(), 1u);
    h.tap(r->btCerrar);
    PantallaPartida* p = vueltaAPartida();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hayCargando);
    ASSERT_EQ(test::deAccion(*http, "info_partida").size(), 1u);
    EXPECT_EQ(test::texto(test::deAccion(*http, "info_partida")[0], "idPartida"), test::ID_PARTIDA);
}

// The first of the game's own end, time-up and the cheat roads reports the round; the others send nothing.
TEST_F(JugadaTest, ARoundIsReportedOnce) {
    RondaPrueba* r = jugar();
    r->acertar();
    r->mandarJugada(r);
    r->mandarJugada(r);
    r->acertar();  // a late score changes neither the saved play nor the report
    h.advance(40);
    EXPECT_EQ(jugadas().size(), 1u);
    EXPECT_EQ(enteroGuardado("segundos"), 2);
    responderUltima(test::partidaAceptada());
    r->mandarJugada(r);
    r->mostrarAlertaMiniJuegoTerminado();  // no second end popup stacks
    h.step();
    EXPECT_EQ(jugadas().size(), 1u);
    EXPECT_EQ(h.findAllByImage("pop_minijuego_terminado.png").size(), 1u);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
}

// The saved play holds the token: no log line prints it, only the match id.
TEST_F(JugadaTest, NoLogLineHoldsThePlayOrTheToken) {
    RondaPrueba* r = jugar();
    r->acertar();
    r->mandarJugada(r);
    responderUltima(test::rechazo("error_servidor"));
    esperarPeticion();
    responderUltima(test::partidaAceptada());
    for (const std::string& linea : eng::LogSink::instance().lines()) {
        EXPECT_EQ(linea.find("sesion-1"), std::string::npos) << linea;
        EXPECT_EQ(linea.find("toma_jugada"), std::string::npos) << linea;
    }
}

}  // namespace
