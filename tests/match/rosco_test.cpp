// The rosco's side of reporting on a test board: the saved play, the result sent at the end ("toma_rosco",
// "toma_rosco_jugar_solo") and at time-up, the results panel by its table and its buttons, refusals, and the
// board's report of a round left in the background.
#include <algorithm>

#include "dialogs/Piezas.h"
#include "match/PantallaPartida.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarRosco;
using test::RondaPrueba;
using test::RondaTest;

// Each test opens a board through tablero, feeds it answers with responderRosco and then plays the
// server's part by answering the latest request with responderUltima. The checks read the sent
// requests, the locally saved play and the nodes on screen.
class RoscoTest : public RondaTest {
protected:
    // A board with its answer tiles, buttons and labels, as the board lays them out.
    RondaPrueba* tablero(bool solo = false) {
        RondaPrueba* r = abrirTablero(solo);
        // These members are filled by hand because esperarTableroLimpio reads them through their
        // pointers, so a piece left out here would break that check.
        r->btValidar = Piezas::imagen(r, "bt_verde.png", {120, 330});
        r->btPasarPalabra = Piezas::imagen(r, "bt_azul.png", {360, 330});
        r->labelEmpiezaPor = Piezas::etiqueta(r, "Empieza por", Piezas::BOLD, 26, {240, 560});
        r->labelDefinicion = Piezas::etiqueta(r, "definicion", Piezas::BOLD, 26, {240, 520});
        r->marcaLetraActual = Piezas::imagen(r, "stars.png", {240, 700});
        // The letters stand 46 apart, at x 187, 233 and 279. Each label is created on the board
        // and not on its tile, so taking a tile away does not by itself take its letter away.
        for (int i = 0; i < 3; ++i) {
            Casilla* c = Casilla::create("espacio_respuesta.png");
            r->addChild(c);
            c->labelLetra = Piezas::etiqueta(r, "a", Piezas::BOLD, 30, {187.0f + 46 * i, 420});
            r->casillas.pushBack(c);
        }
        return r;
    }
    // All 24 letters answered: 20 hits and 4 misses unless told.
    static void responderTodo(RondaPrueba* r, int aciertos = 20) {
        // The hits come first: with 20, indexes 0 to 19 are right and 20 to 23 are wrong, while 24
        // leaves no miss. The last answer is what ends the rosco and sends the result.
        for (int i = 0; i < 24; ++i) r->responderRosco(i < aciertos);
    }
    void esperarTableroLimpio(RondaPrueba* r) {
        EXPECT_FALSE(r->capaTeclado->isVisible());
        EXPECT_EQ(r->capaTeclado->getPositionY(), -1000);
        // An empty list alone would not prove the tiles gone from the screen, so the scene is
        // searched as well, for the tiles and then for their "a" letters.
        EXPECT_TRUE(r->casillas.empty());
        EXPECT_EQ(h.findAllOfType<Casilla>().size(), 0u);
        EXPECT_EQ(h.findByText("a"), nullptr);
        // These pieces are hidden, not destroyed, so their pointers can still be read after the
        // board is cleared.
        for (eng::Node* n : std::vector<eng::Node*>{r->btValidar, r->btPasarPalabra, r->labelEmpiezaPor,
                                                    r->labelDefinicion, r->marcaLetraActual})
            EXPECT_FALSE(n->isVisible());
    }
};

TEST_F(RoscoTest, TheSavedRoscoPlayFollowsEveryAnswerAndSaysTomaRoscoEvenSolo) {
    for (bool solo : {false, true}) {
        SCOPED_TRACE(solo);
        RondaPrueba* r = tablero(solo);
        // A play with zero counts is saved as soon as the board opens, before any answer. The text
        // is compared whole, so the order of the keys matters too. The second pass expects zeros
        // again under the same match id, though the first pass ended with 2 and 1.
        EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA),
                  R"({"idPartida":"p-31","idUsuario":7,"aciertos":0,"fallos":0,"ronda":5,"accion":"toma_rosco",)"
                  R"("version":"2","deviceID":"dispositivo-1","token":"sesion-1"})");
        r->responderRosco(true);
        r->responderRosco(false);
        r->responderRosco(true);
        EXPECT_EQ(enteroGuardado("aciertos"), 2);
        EXPECT_EQ(enteroGuardado("fallos"), 1);
        // Answers only update the saved play; no request goes out until the rosco ends.
        EXPECT_EQ(http->count(), 0u);
    }
}

// The results panel, as one table: picture or text, position, font size.
TEST_F(RoscoTest, AllAnsweredSendsTheResultAndTheAcceptedReplyBuildsTheResultsPanel) {
    RondaPrueba* r = tablero();
    responderTodo(r);
    esperarTableroLimpio(r);
    ASSERT_EQ(jugadas("toma_rosco").size(), 1u);
    esperarRosco(jugadas("toma_rosco")[0], 20, 4, "toma_rosco");
    // The saved play is the very text that was sent, and it stays until the server accepts it; the
    // accepted reply below is what empties it.
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), http->at(0).body);
    EXPECT_TRUE(r->hayCargando);

    // The match after the rosco: round 5, the opponent's turn, no result yet.
    responderUltima(R"({"correcto":"true","mensaje":"ok","idPartida":"p-31","estado":"1","tuturno":0,)"
                    R"("ronda":"5","ganador":-1,"nombreContrincante":"Ana","jugador2":{}})");
    const double respuesta = ahora();
    EXPECT_TRUE(r->roscoTerminado);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
    // The name comes from the reply, which shows that a match with an opponent takes its new data
    // from the server.
    EXPECT_EQ(r->datosPartida->nombreContrincante, "Ana");
    // Four misses, so the celebration for a perfect rosco must not run.
    EXPECT_FALSE(registrado("ROSCO COMPLETO"));

    // The results panel, as one table.
    using Piezas::BOLD;
    test::comprobarTabla(r, {{"fondo_tablero_final.png", {240, 200}},
                             {T("PULSA_LETRAS_DEF"), {240, 600}, {}, BOLD, 30},
                             {"RESULTADOS", {350, 335}, {}, BOLD, 34},
                             {"Aciertos", {230, 232}, {}, BOLD, 30},
                             {"20", {392, 239}, {}, BOLD, 36},
                             {"Fallos", {230, 150}, {}, BOLD, 30},
                             {"4", {392, 154}, {}, BOLD, 36},
                             {"bt_naranja.png", {135, 40}},
                             {T("VOLVER"), {135, 44}, {}, BOLD, 24},
                             {"bt_comparte.png", {345, 40}},
                             {T("COMPARTE"), {320, 44}, {}, BOLD, 24}});
    EXPECT_EQ(r->labelPulsaLetras->getDimensions(), eng::Size(200, 190));
    EXPECT_EQ(r->labelPulsaLetras->getVerticalAlignment(), eng::TextVAlignment::Center);
    // This label starts empty, so it is reached by its member and not looked up by its text as the
    // table rows are.
    ASSERT_NE(r->labelPalabra, nullptr);
    EXPECT_EQ(r->labelPalabra->getString(), "");
    EXPECT_EQ(r->labelPalabra->getPosition(), eng::Vec2(240, 485));
    EXPECT_EQ(r->labelPalabra->getFontSize(), 26);
    EXPECT_EQ(h.findByText("Aciertos")->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(h.findByText("Aciertos")->getDimensions(), eng::Size(200, 50));
    // The two captions and the two numbers carry a black shadow 2 right and 2 down.
    for (const char* texto : {"Aciertos", "20", "Fallos", "4"}) {
        SCOPED_TRACE(texto);
        const eng::Label* l = h.findByText(texto);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isShadowEnabled());
        EXPECT_EQ(l->shadowColor(), eng::Color4B(0, 0, 0, 255));
        EXPECT_EQ(l->shadowOffset(), eng::Size(2, -2));
    }
    EXPECT_FALSE(h.findByText("RESULTADOS")->isShadowEnabled());
    captura("ronda_resultados_rosco");
    // The hint pulses to 1.1, twice in each 0.7 s, 14 times: 9.8 s.
    float mayor = 1;
    // The condition also samples the scale each time it is evaluated, so mayor ends up holding the
    // peak of the pulse. The limit of 11 s leaves room above the expected 14 x 0.7 = 9.8 s, and
    // the check below allows two frames at 60 per second.
    const auto quieta = hastaQue(
        [&] {
            mayor = std::max(mayor, r->labelPulsaLetras->getScale());
            return r->labelPulsaLetras->getNumberOfRunningActions() == 0;
        },
        11);
    ASSERT_TRUE(quieta);
    EXPECT_NEAR(*quieta - respuesta, 9.8, 2.0 / 60);
    EXPECT_FLOAT_EQ(mayor, 1.1f);
    EXPECT_EQ(r->labelPulsaLetras->getScale(), 1);

    // Back: the match screen in its after-rosco form, which shows no rosco-complete popup of its own.
    h.tap(eng::Vec2(135, 40));
    PantallaPartida* partida = vueltaAPartida();
    ASSERT_NE(partida, nullptr);
    EXPECT_EQ(partida->datosPartida->ronda, 5);
    aterrizar();
    EXPECT_FALSE(partida->hayPopup);
}

TEST_F(RoscoTest, ACompleteRoscoCelebratesAndASoloRoscoIsSentAsSuchClearsItsPlayAndGoesBackToTheMainScreen) {
    RondaPrueba* r = tablero(true);
    // The address is kept so that the check after the reply can tell whether the match object was
    // replaced.
    DatosPartida* propia = r->datosPartida.get();
    responderTodo(r, 24);
    ASSERT_EQ(jugadas("toma_rosco_jugar_solo").size(), 1u);
    esperarRosco(jugadas("toma_rosco_jugar_solo")[0], 24, 0, "toma_rosco_jugar_solo");
    // While letters are being answered the saved action is "toma_rosco" even in solo; the solo
    // name is written only when the result is sent.
    EXPECT_STREQ(guardada()["accion"].GetString(), "toma_rosco_jugar_solo");
    responderUltima(test::partidaAceptada("otra"));
    EXPECT_TRUE(registrado("ROSCO COMPLETO ACERTADO BIEEEEN"));
    EXPECT_EQ(audio->playCount("sonido/rosco_completo.mp3"), 1u);
    EXPECT_EQ(r->datosPartida.get(), propia);  // a solo rosco keeps its match
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");

    // Leaving the board in review sends nothing again and builds no second panel.
    salirYVolver(6);
    // The one request is the result already accepted, so coming back to the board adds none.
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(h.findAllByImage("fondo_tablero_final.png").size(), 1u);
    EXPECT_FALSE(r->hayPopup);

    h.tap(eng::Vec2(135, 40));
    EXPECT_TRUE(abierta("PantallaPrincipal"));
}

TEST_F(RoscoTest, TheShareButtonWithoutFacebookLinksTheAccountFirst) {
    RondaPrueba* r = tablero();
    responderTodo(r);
    responderUltima(test::partidaAceptada());
    h.tap(eng::Vec2(345, 40));
    EXPECT_EQ(java->count("loginFB"), 1u);
}

TEST_F(RoscoTest, TimeUpOnTheBoardSendsTheResultTwoSecondsLater) {
    RondaPrueba* r = tablero();
    r->responderRosco(true);
    const auto agotado = hastaQue([&] { return r->tiempo <= 0; }, 200);
    ASSERT_TRUE(agotado);
    // At zero the result has not gone out yet; the next wait measures the delay from that moment.
    EXPECT_TRUE(jugadas("toma_rosco").empty());
    ASSERT_TRUE(hastaQue([&] { return !jugadas("toma_rosco").empty(); }, 3));
    EXPECT_NEAR(jugadas("toma_rosco")[0].t - *agotado, 2.0, 2.0 / 60);
    // One hit and no misses: letters left unanswered when time runs out are not counted as misses.
    esperarRosco(jugadas("toma_rosco")[0], 1, 0, "toma_rosco");
    esperarTableroLimpio(r);
}

// A refused solo result is resent and reported like any other, never left silent.
TEST_F(RoscoTest, ARefusedSoloResultIsResentThenReported) {
    RondaPrueba* r = tablero(true);
    responderTodo(r);
    // The first send plus one resend for each of these 21 refusals makes 22 requests. The 22nd
    // refusal, answered below, brings no further send but the popup, and closing it leaves the
    // board.
    for (int i = 0; i < 21; ++i) responderUltima(test::rechazo("error_servidor"));
    EXPECT_EQ(jugadas("toma_rosco_jugar_solo").size(), 22u);
    responderUltima(test::rechazo("error_servidor"));
    EXPECT_EQ(http->count(), 22u);
    EXPECT_TRUE(r->hayPopup);
    h.advance(0.4);
    h.tap(r->btCerrar);
    h.advance(0.25);
    EXPECT_TRUE(abierta("PantallaPrincipal"));
}

TEST_F(RoscoTest, LeavingTheBoardSendsItsSavedPlayUnderTheNoticeAndClosingItKeepsTheBoard) {
    RondaPrueba* r = tablero();
    r->responderRosco(true);
    r->responderRosco(false);
    // The play was saved under the earlier session, so finding "sesion-2" in the request proves
    // that the token is renewed on sending.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-2");
    r->mandarDatosTrampasTablero();
    EXPECT_TRUE(registrado("coinciden ids, mandamos los datos de las trampas"));
    ASSERT_EQ(http->count(), 1u);
    esperarRosco(http->at(0), 1, 1, "toma_rosco", "sesion-2");
    esperarTableroLimpio(r);
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByImage("pop_trampas.png"), nullptr);
    EXPECT_EQ(r->accion, "");

    responderUltima(test::partidaAceptada());
    // The accepted reply builds the results panel while the notice is still open, so closing the
    // notice uncovers it.
    EXPECT_EQ(h.findAllByImage("fondo_tablero_final.png").size(), 1u);
    h.advance(0.4);
    h.tap(r->btCerrar);
    h.advance(0.25);
    EXPECT_FALSE(r->hayPopup);
    // No scene change is waiting and the screen is still the same board object.
    EXPECT_EQ(h.director().getPendingScene(), nullptr);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_PANTALLA), r);
}

TEST_F(RoscoTest, ASavedRoscoPlayWithoutItsMatchEndsTheRoscoAfreshAndOneOfAnotherMatchIsLeftAlone) {
    RondaPrueba* r = tablero();
    // The saved play names a different match from the board's, so nothing is sent and the round
    // stays active.
    JugadaGuardada::guardar(test::ID_PARTIDA, R"({"idPartida":"otra","aciertos":3})");
    r->mandarDatosTrampasTablero();
    EXPECT_EQ(http->count(), 0u);
    EXPECT_FALSE(r->hayPopup);
    EXPECT_TRUE(r->juegoActivo);

    JugadaGuardada::guardar(test::ID_PARTIDA, R"({"idPartida":"","aciertos":3})");
    r->responderRosco(true);  // rewrites it: the board's answers go on
    // The answer above replaced the planted play, so it is planted again to have an empty match id
    // at the moment of the report.
    JugadaGuardada::guardar(test::ID_PARTIDA, R"({"idPartida":"","aciertos":3})");
    r->mandarDatosTrampasTablero();
    ASSERT_EQ(http->count(), 1u);
    // The counts sent are the board's own, 1 and 0, and not the 3 hits written in the planted
    // play.
    esperarRosco(http->at(0), 1, 0, "toma_rosco");
    EXPECT_TRUE(r->hayPopup);
    EXPECT_NE(h.findByImage("pop_trampas.png"), nullptr);
    // The countdown has to stop as well, since the rosco has already ended here.
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
}

}  // namespace
