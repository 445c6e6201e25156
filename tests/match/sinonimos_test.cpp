// The synonyms round played by tapping options: its set-up as one table, the three rounds of 3, 4 and 5 options
// on their slots, right answers (12 make 20), a miss that replays the round from its starting score, taps that
// are refused, a short list and an empty one, time-up, and the play reported with its seconds.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dialogs/Piezas.h"
#include "match/MiniJuego_5_sinonimos.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarJugada;

// One frame at 60 Hz plus a margin for rounding, so a time exactly one frame off still passes
// EXPECT_NEAR. Tolerances below are multiples of it.
constexpr double FRAME = 1.0 / 60 + 1e-6;

// Each test fills the match's two parallel lists through jugar() and then plays by pair number.
// Pair k's right answer is option k, so numSinonimo names both the pair asked and the option to
// tap; any other visible option is a miss.
class SinonimosTest : public test::RondaTest {
protected:
    // The round on a list of `parejas` pairs "palabra k" / "sinonimo k", past its countdown unless told not to.
    MiniJuego_5_sinonimos* jugar(int parejas = 12, bool esperar = true) {
        // Pairs are numbered from 1 to match numSinonimo. They are appended to the match's lists,
        // so a second call on the same match would lengthen the list rather than replace it.
        for (int k = 1; k <= parejas; ++k) {
            partida->palabrasJuego5.push_back("palabra " + std::to_string(k));
            partida->sinonimosJuego5.push_back("sinonimo " + std::to_string(k));
        }
        // Taken before the round opens, so times measured from t0 include the whole countdown.
        t0 = ahora();
        MiniJuego_5_sinonimos* r = abrir<MiniJuego_5_sinonimos>(partida.get());
        if (r && esperar) {
            EXPECT_TRUE(hastaQue([&] { return r->juegoActivo && r->aceptaToques; }));
        }
        return r;
    }
    // k counts from 1 and must not be 0, which would wrap to a huge index. The result is null for
    // a pair the list does not have.
    static eng::Sprite* opcion(MiniJuego_5_sinonimos* r, int k) { return r->opciones[static_cast<size_t>(k - 1)]; }
    // Waits until option k can be tapped, then taps it.
    void tocar(MiniJuego_5_sinonimos* r, int k) {
        // The wait is needed because taps are refused for a moment after each answer and a new
        // round's options appear later. A failed assert only leaves this helper; the caller
        // carries on, so acertarHasta checks the pair number itself.
        ASSERT_TRUE(hastaQue([&] { return r->aceptaToques && opcion(r, k)->isVisible(); }, 2)) << "option " << k;
        h.tap(opcion(r, k));
    }
    // Answers the pairs asked, right, until pair `hasta` is answered.
    void acertarHasta(MiniJuego_5_sinonimos* r, int hasta) {
        // Starts from whichever pair is asked: with pair 4 asked and hasta 7 it taps 4, 5, 6 and 7
        // and leaves numSinonimo at 8. The assert inside also stops the loop when a tap does not
        // count, which would otherwise repeat without end.
        while (r->numSinonimo <= hasta) {
            const int k = r->numSinonimo;
            tocar(r, k);
            ASSERT_EQ(r->numSinonimo, k + 1);
        }
    }
    // The y of options `desde` to `hasta` (all at x 240).
    static std::vector<float> alturas(MiniJuego_5_sinonimos* r, int desde, int hasta) {
        // Kept in option order, so two calls can be compared to see whether any option changed
        // slot.
        std::vector<float> out;
        for (int k = desde; k <= hasta; ++k) {
            EXPECT_EQ(opcion(r, k)->getPositionX(), 240);
            out.push_back(opcion(r, k)->getPositionY());
        }
        return out;
    }
    // Drops the order, so a test does not depend on which option got which slot. Two options on
    // the same slot would collapse into one value and fail the comparison.
    static std::set<float> comoConjunto(const std::vector<float>& v) { return {v.begin(), v.end()}; }

    double t0 = 0;
};

TEST_F(SinonimosTest, SetUpTheInstructionTheWordAndTwelveHiddenOptions) {
    MiniJuego_5_sinonimos* r = jugar(12, false);
    ASSERT_NE(r, nullptr);
    test::comprobarTabla(r, {{"fondo_juego_5.jpg", {240, 400}},
                             {"0", {394, 747}, {}, Piezas::BOLD, 44},
                             {"30", {69, 745}, {}, Piezas::BOLD, 30},
                             {T("encuentra_sinonimo"), {240, 642}, {}, Piezas::BOLD, 30},
                             {"palabra 1", {238, 568}, {}, Piezas::BOLD, 30}});
    eng::Label* buscada = r->labelPalabraBuscada;
    EXPECT_EQ(buscada->getColor(), eng::Color3B::black());
    EXPECT_EQ(buscada->getDimensions(), eng::Size(480, 50));
    EXPECT_EQ(buscada->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(h.findByText(T("encuentra_sinonimo"))->getDimensions(), eng::Size(480, 50));
    EXPECT_EQ(r->numJuego, 5);
    EXPECT_EQ(r->numSinonimo, 1);
    EXPECT_EQ(r->rondaActual, 1);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        eng::Sprite* o = opcion(r, k);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->imageName(), "item_pal.png");
        EXPECT_FALSE(o->isVisible());
        eng::Label* texto = test::Harness::findType<eng::Label>(o);
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->getString(), "sinonimo " + std::to_string(k));
        EXPECT_EQ(texto->getPosition(), eng::Vec2(185, 37));
        EXPECT_EQ(texto->getFontSize(), 32);
        EXPECT_EQ(texto->getDimensions(), eng::Size(374, 71));
        EXPECT_TRUE(texto->isShadowEnabled());
        EXPECT_EQ(texto->shadowOffset(), eng::Size(2, -2));
        // Options of later rounds wait at one common point. The first three are already on their
        // slots, in no fixed order, so they are checked as a set below.
        if (k > 3) {
            EXPECT_EQ(o->getPosition(), eng::Vec2(240, 100));
        }
    }
    // Round 1's options on its three slots, shown when play starts.
    EXPECT_EQ(comoConjunto(alturas(r, 1, 3)), (std::set<float>{180, 280, 380}));
    // Only juegoActivo is awaited, to time the countdown itself: play starts 1 s after opening.
    const auto empieza = hastaQue([&] { return r->juegoActivo; });
    ASSERT_TRUE(empieza);
    EXPECT_NEAR(*empieza - t0, 1.0, 2 * FRAME);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(opcion(r, k)->isVisible(), k <= 3) << k;
    h.advance(0.6);
    captura("sinonimos_en_juego");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
}

TEST_F(SinonimosTest, ElevenRightGiveElevenTheTwelfthMakesTwentyAndSendsThePlayAtOnce) {
    MiniJuego_5_sinonimos* r = jugar();
    acertarHasta(r, 3);
    // The round number changes with the tap on pair 3, but the new options show later, hence the
    // wait. Rounds end at pairs 3, 3 + 4 = 7 and 7 + 5 = 12.
    EXPECT_EQ(r->rondaActual, 2);
    ASSERT_TRUE(hastaQue([&] { return opcion(r, 4)->isVisible(); }));
    EXPECT_EQ(comoConjunto(alturas(r, 4, 7)), (std::set<float>{125, 225, 325, 425}));
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(opcion(r, k)->isVisible());
    acertarHasta(r, 7);
    ASSERT_TRUE(hastaQue([&] { return opcion(r, 8)->isVisible(); }));
    EXPECT_EQ(r->rondaActual, 3);
    EXPECT_EQ(comoConjunto(alturas(r, 8, 12)), (std::set<float>{75, 175, 275, 375, 475}));
    acertarHasta(r, 11);
    EXPECT_EQ(r->puntos, 11);
    EXPECT_EQ(r->labelPuntos->getString(), "11");
    // The saved play follows the score after each answer, although nothing has been sent yet.
    EXPECT_EQ(enteroGuardado("segundos"), 11);
    EXPECT_EQ(http->count(), 0u);
    ASSERT_TRUE(hastaQue([&] { return r->aceptaToques; }));
    EXPECT_EQ(r->labelPalabraBuscada->getString(), "palabra 12");

    tocar(r, 12);
    // The last answer takes the score from 11 straight to 20, not to 12.
    EXPECT_EQ(r->puntos, 20);
    EXPECT_EQ(r->labelPuntos->getString(), "20");
    EXPECT_EQ(opcion(r, 12)->imageName(), "item_pal_bien.png");
    ASSERT_EQ(jugadas().size(), 1u);
    EXPECT_NEAR(jugadas()[0].t, ahora(), FRAME);
    esperarJugada(jugadas()[0], 20);
    EXPECT_TRUE(registrado("hemos ganadoo!!"));
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 12u);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 0u);
    responderUltima(test::partidaAceptada());
    aceptarFinDeRonda(r, 20);
}

TEST_F(SinonimosTest, AMissOnPairSixGivesThreeAndAsksPairFourAgainWithItsOptionsWhereTheyWere) {
    MiniJuego_5_sinonimos* r = jugar();
    acertarHasta(r, 5);
    EXPECT_EQ(r->puntos, 5);
    ASSERT_TRUE(hastaQue([&] { return r->aceptaToques; }));
    // Read before the miss, to compare with the slots after the replay starts.
    const std::vector<float> antes = alturas(r, 4, 7);

    tocar(r, 7);  // pair 6 is asked
    const double fallo = ahora();
    // Round 2 began with 3 points, so the miss drops the score from 5 to 3, losing what pairs 4
    // and 5 gave.
    EXPECT_EQ(r->puntos, 3);
    EXPECT_EQ(r->labelPuntos->getString(), "3");
    EXPECT_EQ(enteroGuardado("segundos"), 3);
    EXPECT_EQ(opcion(r, 7)->imageName(), "item_pal_mal.png");
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 1u);
    EXPECT_FALSE(r->aceptaToques);
    h.tap(opcion(r, 6));  // refused while the miss shows
    EXPECT_EQ(r->puntos, 3);
    EXPECT_EQ(r->numSinonimo, 6);
    captura("sinonimos_fallo");

    const auto vuelta = hastaQue([&] { return r->aceptaToques; });
    ASSERT_TRUE(vuelta);
    EXPECT_NEAR(*vuelta - fallo, 0.5, 2 * FRAME);
    EXPECT_EQ(r->numSinonimo, 4);
    EXPECT_EQ(r->rondaActual, 2);
    EXPECT_EQ(r->labelPalabraBuscada->getString(), "palabra 4");
    // Options 4 and 5, hidden by their right answers, come back, and option 7 loses its miss
    // picture.
    for (int k = 4; k <= 7; ++k) {
        EXPECT_TRUE(opcion(r, k)->isVisible()) << k;
        EXPECT_EQ(opcion(r, k)->imageName(), "item_pal.png") << k;
    }
    // Compared in order, not as a set: the replay must not shuffle the options.
    EXPECT_EQ(alturas(r, 4, 7), antes);
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
    // The replay counts on from 3, so pair 4 right makes 4.
    acertarHasta(r, 4);
    EXPECT_EQ(r->puntos, 4);
}

TEST_F(SinonimosTest, AMissInRoundOneGivesZeroAndRefusedTapsChangeNothing) {
    MiniJuego_5_sinonimos* r = jugar();
    tocar(r, 1);
    EXPECT_EQ(r->puntos, 1);
    // In the 0.3 s after a right answer taps are refused; then the answered option is gone.
    h.tap(opcion(r, 3));
    EXPECT_EQ(r->puntos, 1);
    ASSERT_TRUE(hastaQue([&] { return r->aceptaToques; }));
    EXPECT_FALSE(opcion(r, 1)->isVisible());
    h.tap(opcion(r, 1));  // hidden: nothing
    EXPECT_EQ(r->puntos, 1);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 0u);
    h.tap(opcion(r, 5));  // hidden, of a later round
    EXPECT_EQ(r->numSinonimo, 2);

    tocar(r, 3);  // pair 2 is asked
    // Round 1 starts from 0, so the point for pair 1 is lost and pair 1 is asked again.
    EXPECT_EQ(r->puntos, 0);
    ASSERT_TRUE(hastaQue([&] { return r->aceptaToques; }));
    EXPECT_EQ(r->numSinonimo, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(opcion(r, k)->isVisible()) << k;

    // Nothing more answered: time-up sends 0.
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 40));
    esperarJugada(jugadas()[0], 0);
    // One miss and one right answer in the whole test: the refused taps made no sound either.
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 1u);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 1u);
}

// A list of fewer than 12 pairs plays the pairs it has; the play goes after the last with the points reached.
TEST_F(SinonimosTest, ASevenPairListEndsAfterPairSeven) {
    MiniJuego_5_sinonimos* r = jugar(7);
    // The options past the end of the list are null, not just hidden.
    EXPECT_EQ(opcion(r, 8), nullptr);
    EXPECT_EQ(h.findAllByImage("item_pal.png").size(), 7u);
    acertarHasta(r, 6);
    EXPECT_EQ(http->count(), 0u);
    tocar(r, 7);
    ASSERT_EQ(jugadas().size(), 1u);
    // Seven points for seven pairs: finishing a short list brings no jump to 20.
    esperarJugada(jugadas()[0], 7);
    EXPECT_EQ(r->puntos, 7);
    EXPECT_FALSE(registrado("hemos ganadoo!!"));
    // Pair 7 is also the last of round 2, so the extra second shows that no third round starts and
    // no second play is sent.
    h.advance(1);
    EXPECT_EQ(r->rondaActual, 2);
    EXPECT_EQ(jugadas().size(), 1u);
}

TEST_F(SinonimosTest, AListOfTwoPairsHasARoundOfTwoOptions) {
    MiniJuego_5_sinonimos* r = jugar(2);
    // Two options still use the three-option slots, on any two different ones.
    const std::set<float> slots{180, 280, 380};
    const auto ys = alturas(r, 1, 2);
    EXPECT_NE(ys[0], ys[1]);
    for (float y : ys) EXPECT_TRUE(slots.count(y)) << y;
    acertarHasta(r, 2);
    ASSERT_EQ(jugadas().size(), 1u);
    esperarJugada(jugadas()[0], 2);
}

TEST_F(SinonimosTest, NoPairsEndTheRoundAtTheStartWithZero) {
    MiniJuego_5_sinonimos* r = jugar(0, false);
    EXPECT_EQ(r->labelPalabraBuscada->getString(), "");
    EXPECT_EQ(h.findAllByImage("item_pal.png").size(), 0u);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    // The play goes as soon as the countdown ends, without waiting for the clock to run out.
    EXPECT_NEAR(jugadas()[0].t - t0, 1.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 0);
}

TEST_F(SinonimosTest, TimeUpSendsThePointsReachedAndRefusesLaterTaps) {
    MiniJuego_5_sinonimos* r = jugar();
    acertarHasta(r, 2);
    const auto agotado = hastaQue([&] { return audio->playCount("sonido/time_up.mp3") == 1; }, 40);
    ASSERT_TRUE(agotado);
    // 1 s of countdown plus the 30 s on the clock.
    EXPECT_NEAR(*agotado - t0, 31.0, 3 * FRAME);
    // Option 3 is the right answer to the pair asked, so an accepted tap would make the score 3.
    h.tap(opcion(r, 3));
    EXPECT_EQ(r->puntos, 2);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    // The play is sent 2 s after time-up, not with it.
    EXPECT_NEAR(jugadas()[0].t - *agotado, 2.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 2);
}

}  // namespace
