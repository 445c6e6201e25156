// Leaving a round and coming back, through the application's resume rule: 5 s away is allowed, 6 s sends the
// saved play once (with the current session) and shows the cheat notice, whose closing opens the match screen;
// leaving during the 2 s after time-up, while the play's reply is due, or after it was accepted sends nothing
// more; refusals are resent and end in one alert that leads to the main screen.
#include "tests/match/RondaTest.h"

namespace {

using test::RondaPrueba;
using test::RondaTest;

class AbandonoTest : public RondaTest {
protected:
    RondaPrueba* jugar() {
        RondaPrueba* r = abrirRonda();
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        return r;
    }
};

TEST_F(AbandonoTest, FiveSecondsAwaySendNothingSixSendTheSavedPlayOnceWithTheCheatNotice) {
    RondaPrueba* r = jugar();
    r->acertar();
    salirYVolver(5);
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(registrado("Es minijuego"));
    EXPECT_TRUE(r->juegoActivo);

    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-2");  // renewed since the play was saved
    const std::string guardada = JugadaGuardada::leer(test::ID_PARTIDA);
    salirYVolver(6);
    EXPECT_TRUE(registrado("Es minijuego"));
    EXPECT_TRUE(registrado("jugada guardada trampas p-31"));
    EXPECT_TRUE(registrado("coinciden ids, mandamos los datos de las trampas"));
    ASSERT_EQ(http->count(), 1u);
    // The saved text with the session of the moment; every other member as saved.
    std::string esperada = guardada;
    esperada.replace(esperada.find("sesion-1"), 8, "sesion-2");
    EXPECT_EQ(http->at(0).body, esperada);
    EXPECT_TRUE(r->hayCargando);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));

    responderUltima(test::partidaAceptada());
    EXPECT_FALSE(r->hayCargando);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
    EXPECT_EQ(r->accion, "TRAMPAS");
    EXPECT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByImage("pop_trampas.png"), nullptr);
    EXPECT_NE(h.findByText(T("trampas")), nullptr);
    h.advance(0.4);
    captura("ronda_aviso_trampas");

    // Coming back again sends nothing: the play is accepted.
    salirYVolver(30);
    h.advance(35);
    EXPECT_EQ(http->count(), 1u);

    h.tap(r->btCerrar);
    EXPECT_NE(vueltaAPartida(), nullptr);
}

TEST_F(AbandonoTest, LeavingDuringTheTwoSecondsAfterTimeUpSendsNothingMore) {
    RondaPrueba* r = jugar();
    ASSERT_TRUE(hastaQue([&] { return r->tiempo <= 0; }, 40));
    h.advance(1);
    salirYVolver(10);
    EXPECT_TRUE(registrado("Es minijuego"));
    ASSERT_TRUE(hastaQue([&] { return http->count() > 0; }, 3));
    h.advance(3);
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(jugadas().size(), 1u);
    responderUltima(test::partidaAceptada());
    EXPECT_NE(h.findByImage("pop_minijuego_terminado.png"), nullptr);
    EXPECT_EQ(h.findByImage("pop_trampas.png"), nullptr);
}

TEST_F(AbandonoTest, LeavingWhileThePlaysReplyIsDueSendsNothingMore) {
    RondaPrueba* r = jugar();
    r->mandarJugada(r);
    salirYVolver(10);
    EXPECT_EQ(http->count(), 1u);
    responderUltima(test::partidaAceptada());
    EXPECT_EQ(http->count(), 1u);
    EXPECT_NE(h.findByImage("pop_minijuego_terminado.png"), nullptr);
    EXPECT_EQ(r->accion, "");
    // And once accepted (the saved play empty) there is nothing to send either.
    salirYVolver(10);
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(h.findByImage("pop_trampas.png"), nullptr);
}

// Every accepted report of a left round shows the cheat notice, whatever the round's balloon count.
TEST_F(AbandonoTest, TheNoticeShowsWhateverTheBalloonsLeft) {
    RondaPrueba* r = jugar();
    r->vidas = 2;
    salirYVolver(6);
    responderUltima(test::partidaAceptada());
    EXPECT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByImage("pop_trampas.png"), nullptr);
    EXPECT_EQ(test::partidaAbierta(), nullptr);
}

// Leaving during the countdown: the report stops the round's pending start, so no clock runs after it.
TEST_F(AbandonoTest, LeavingDuringTheCountdownStopsThePendingStart) {
    RondaPrueba* r = abrirRonda();
    h.advance(0.5);
    salirYVolver(6);
    ASSERT_EQ(http->count(), 1u);
    h.advance(3);
    EXPECT_EQ(r->empezados, 0);
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
}

// A saved play of another match is left alone, and the round goes on.
TEST_F(AbandonoTest, ASavedPlayOfAnotherMatchIsLeftAloneAndTheRoundGoesOn) {
    RondaPrueba* r = jugar();
    JugadaGuardada::guardar(test::ID_PARTIDA, R"({"idPartida":"otra","segundos":4,"accion":"toma_jugada"})");
    salirYVolver(20);
    EXPECT_EQ(http->count(), 0u);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_FALSE(r->hayCargando);
    const int antes = r->tiempo;
    h.advance(1.05);
    EXPECT_EQ(r->tiempo, antes - 1);
    // The round still reports its own end.
    r->mandarJugada(r);
    EXPECT_EQ(jugadas().size(), 1u);
}

TEST_F(AbandonoTest, RefusedReportsOfALeftRoundAreResentThenOneAlertLeadsToTheMainScreen) {
    RondaPrueba* r = jugar();
    salirYVolver(6);
    for (int i = 0; i < 21; ++i) {
        responderUltima(test::rechazo("error_servidor"));
        esperarPeticion();
    }
    EXPECT_EQ(http->count(), 22u);
    responderUltima(test::rechazo("error_servidor"));
    EXPECT_EQ(http->count(), 22u);
    EXPECT_TRUE(r->hayPopup);
    EXPECT_EQ(h.findByImage("pop_trampas.png"), nullptr);
    h.advance(0.4);
    h.tap(r->btCerrar);
    h.advance(0.25);
    EXPECT_TRUE(abierta("PantallaPrincipal"));
    EXPECT_NE(JugadaGuardada::leer(test::ID_PARTIDA), "");
    for (const std::string& linea : eng::LogSink::instance().lines())
        EXPECT_EQ(linea.find("sesion-1"), std::string::npos) << linea;
}

// Nobody signed in, or a Facebook log-in running: coming back does nothing, not even in a round.
TEST_F(AbandonoTest, NobodySignedInComingBackDoesNothing) {
    jugar();
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 0);
    salirYVolver(60);
    EXPECT_FALSE(registrado("Es minijuego"));
    EXPECT_EQ(http->count(), 0u);
}

}  // namespace
