// Reorder the letters, played on the headless driver: the element table and the rows, the letters' flight,
// taps between the loose row and the slots, solves, full wrong rows, passes (also during the flight), the round
// played to its end, time-up, lists of other lengths and letters of two bytes or without a picture.
#include <algorithm>

#include "dialogs/Piezas.h"
#include "match/MiniJuego_4_recolocar_palabra.h"
#include "tests/match/RondaTest.h"

namespace {

using Ronda = MiniJuego_4_recolocar_palabra;
using test::RondaTest;

constexpr double FRAME = 1.0 / 60 + 1e-6;

const std::vector<std::string> DIEZ = {"gato",  "perro", "sol",   "ventana", "mesa",
                                       "LIBRO", "casa",  "arbol", "nube",    "silla"};

// As test::ponerPreguntas defines question k.
std::string definicion(size_t k) {
    return "Definicion " + std::to_string(k);
}

class RecolocarTest : public RondaTest {
protected:
    void preguntas(const std::vector<std::string>& palabras) { test::ponerPreguntas(partida->juego4, palabras); }
    // The round on these words, past its countdown and the first word's flight.
    Ronda* jugar(const std::vector<std::string>& palabras = DIEZ) {
        preguntas(palabras);
        azarEnOrden();  // the letters fly in word order
        auto* r = abrir<Ronda>(partida.get());
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        esperarVuelo(r);
        return r;
    }
    // Until every letter of the word has landed in the loose row.
    void esperarVuelo(Ronda* r) {
        EXPECT_TRUE(hastaQue([&] {
            if (r->letrasPalabra.empty()) return false;
            for (Casilla* f : r->letrasPalabra)
                if (!f->isVisible() || f->getNumberOfRunningActions() > 0) return false;
            return true;
        }));
    }
    // Taps the word's tiles by their letter index, each once its check has run.
    void tocar(Ronda* r, const std::vector<size_t>& fichas) {
        for (size_t j : fichas) {
            h.tap(r->letrasPalabra.at(j));
            EXPECT_TRUE(hastaQue([&] { return r->puedeTocar; }, 1));
        }
    }
    // The letters in word order: the row spells the word.
    void resolver(Ronda* r) {
        std::vector<size_t> orden;
        for (size_t j = 0; j < r->letrasPalabra.size(); ++j) orden.push_back(j);
        tocar(r, orden);
    }
    // Solves the word shown, then waits for the next one to land (or for the play to go).
    void resolverYSeguir(Ronda* r) {
        const std::string antes = r->labelDefinicionPalabra->getString();
        resolver(r);
        ASSERT_TRUE(hastaQue(
            [&] {
                return !jugadas().empty() || (r->juegoActivo && r->labelDefinicionPalabra->getString() != antes);
            },
            3));
        if (jugadas().empty()) esperarVuelo(r);
    }
    static std::vector<eng::Vec2> fila(size_t n, float y) {
        std::vector<eng::Vec2> puntos;
        const auto x0 = static_cast<float>(MiniJuego_0_BASE::posInicialCasilla(n));
        for (size_t i = 0; i < n; ++i) puntos.emplace_back(x0 + 46.0f * static_cast<float>(i), y);
        return puntos;
    }
};

TEST_F(RecolocarTest, TheElementTableTheFirstWordAndItsRows) {
    preguntas(DIEZ);
    azarEnOrden();
    auto* r = abrir<Ronda>(partida.get());
    EXPECT_EQ(r->numJuego, 4);
    EXPECT_EQ(r->tiempo, 70);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(r->capaTeclado, nullptr);
    std::vector<test::Elemento> tabla = {{"fondo_juego_4.jpg", {240, 400}},
                                         {"0", {394, 747}, {}, Piezas::BOLD, 44},
                                         {"70", {69, 745}, {}, Piezas::BOLD, 30},
                                         {"bt_azul.png", {240, 60}},
                                         {"PASAR", {240, 61}, {}, Piezas::BOLD, 36}};  // (85, 38) inside
    for (int i = 0; i < 10; ++i) tabla.push_back({"letra_teclado_a.png", {-500, -500}, 1});
    test::comprobarTabla(r, tabla);
    EXPECT_FALSE(r->btPasar->isVisible());
    ASSERT_NE(r->labelDefinicionPalabra, nullptr);
    EXPECT_EQ(r->labelDefinicionPalabra->getString(), "");
    EXPECT_EQ(r->labelDefinicionPalabra->getPosition(), eng::Vec2(240, 550));
    EXPECT_EQ(r->labelDefinicionPalabra->getFontFile(), Piezas::BOLD);
    EXPECT_EQ(r->labelDefinicionPalabra->getFontSize(), 26);
    EXPECT_EQ(r->labelDefinicionPalabra->getDimensions(), eng::Size(400, 180));
    EXPECT_EQ(r->labelDefinicionPalabra->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(r->labelDefinicionPalabra->getTextColor(), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->datosPartida->palabrasJuego4, DIEZ);
    ASSERT_EQ(r->datosPartida->temas.size(), 10u);
    EXPECT_EQ(r->datosPartida->temas[3], definicion(3));
    EXPECT_EQ(enteroGuardado("segundos"), 0);

    // The first word shown is the second question: five letters, slots at 141 ... 325.
    const auto empieza = hastaQue([&] { return r->juegoActivo; });
    ASSERT_TRUE(empieza);
    EXPECT_EQ(r->palabraActual, "perro");
    EXPECT_EQ(r->indicePalabra, 1);
    EXPECT_EQ(r->labelDefinicionPalabra->getString(), definicion(1));
    EXPECT_TRUE(r->btPasar->isVisible());
    ASSERT_EQ(r->huecos.size(), 5u);
    ASSERT_EQ(r->letrasPalabra.size(), 5u);
    const auto huecos = fila(5, 263);
    EXPECT_EQ(huecos.front(), eng::Vec2(141, 263));
    EXPECT_EQ(huecos.back(), eng::Vec2(325, 263));
    std::vector<test::Elemento> filas;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r->huecos.at(i)->letra, std::string("perro")[i]);
        EXPECT_EQ(r->huecos.at(i)->estado, 0);
        filas.push_back({"espacio_respuesta.png", huecos[i], 0});
        EXPECT_EQ(r->letrasPalabra.at(i)->imageName(), std::string("letra_teclado_") + "perro"[i] + ".png");
        EXPECT_EQ(r->letrasPalabra.at(i)->letra, std::string("perro")[i]);
    }
    test::comprobarTabla(r, filas);

    // The letters fly in from (240, 450), one every 0.05 s from 0.2 s on, in 0.3 s each.
    Casilla* primera = r->letrasPalabra.at(0);
    EXPECT_EQ(primera->getPosition(), eng::Vec2(240, 450));
    EXPECT_FALSE(primera->isVisible());
    const auto sale = hastaQue([&] { return primera->isVisible(); });
    ASSERT_TRUE(sale);
    EXPECT_NEAR(*sale - *empieza, 0.2, 2 * FRAME);
    Casilla* ultima = r->letrasPalabra.at(4);
    const auto llega = hastaQue([&] { return ultima->getPosition() == eng::Vec2(325, 170); });
    ASSERT_TRUE(llega);
    EXPECT_NEAR(*llega - *empieza, 0.2 + 4 * 0.05 + 0.3, 2 * FRAME);
    esperarVuelo(r);
    const auto sueltas = fila(5, 170);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r->letrasPalabra.at(i)->getPosition(), sueltas[i]);
    EXPECT_EQ(r->obtenerPrimerHuecoLibreFuera(), eng::Vec2(0, 0));
    captura("minijuego_4_recolocar_en_juego");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
}

// The loose row is a random order: a draw that names a letter already flying draws again.
TEST_F(RecolocarTest, TheLettersFlyInARandomOrder) {
    preguntas(DIEZ);
    const std::vector<int> sorteo = {2, 2, 0, 4, 1, 3};
    eng::setRandomSource([sorteo, i = size_t(0)]() mutable { return sorteo[i++ % sorteo.size()]; });
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));
    esperarVuelo(r);
    const auto sueltas = fila(5, 170);
    const size_t columna[] = {1, 3, 0, 4, 2};  // of letters p, e, r, r, o
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r->letrasPalabra.at(i)->getPosition(), sueltas[columna[i]]) << i;
}

// Every word solved: 2 points each, green blinks, the next word 1.1 s after a solve, words in the order
// 1 ... 9, 0, the pass button gone after the last but one, and the play sent 0.8 s after the tenth.
TEST_F(RecolocarTest, SolvingAllTenWordsScoresTwentyAndEndsTheRound) {
    auto* r = jugar();
    std::vector<std::string> vistas;
    for (int n = 0; n < 9; ++n) {
        vistas.push_back(r->palabraActual);
        const auto antes = r->palabraActual;
        resolver(r);
        const double resuelta = ahora();
        EXPECT_EQ(r->puntos, 2 * (n + 1));
        EXPECT_EQ(r->labelPuntos->getString(), std::to_string(2 * (n + 1)));
        EXPECT_EQ(enteroGuardado("segundos"), 2 * (n + 1));
        EXPECT_FALSE(r->btPasar->isVisible());
        if (n == 0) {
            h.advance(0.2);
            EXPECT_EQ(r->letrasPalabra.at(0)->getColor(), eng::Color3B(0, 255, 0));
            h.advance(0.2);
            EXPECT_EQ(r->letrasPalabra.at(0)->getColor(), eng::Color3B::white());
        }
        const auto siguiente = hastaQue([&] { return r->juegoActivo; }, 2);
        ASSERT_TRUE(siguiente);
        EXPECT_NEAR(*siguiente - resuelta, 1.1, 3 * FRAME);
        EXPECT_NE(r->palabraActual, antes);
        EXPECT_EQ(r->btPasar->isVisible(), n < 8) << n;  // one word left: no pass
        esperarVuelo(r);
    }
    vistas.push_back(r->palabraActual);
    EXPECT_EQ(vistas, (std::vector<std::string>{"perro", "sol", "ventana", "mesa", "LIBRO", "casa", "arbol",
                                                "nube", "silla", "gato"}));
    resolver(r);
    const double ultima = ahora();
    EXPECT_EQ(r->puntos, 20);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_NEAR(jugadas()[0].t - ultima, 0.8, 3 * FRAME);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 10u);
    EXPECT_FALSE(r->btPasar->isVisible());
    aceptarJugadaYVolver(20);  // the round is gone then
}

// Between a solve and the next word the letters take no tap: tapping the solved row scores nothing.
TEST_F(RecolocarTest, ReTappingASolvedRowWithinTheNextSecondScoresNothing) {
    auto* r = jugar();
    resolver(r);
    ASSERT_EQ(r->puntos, 2);
    const auto huecos = fila(5, 263);
    for (int vez = 0; vez < 2; ++vez) {
        for (size_t j = 0; j < 5; ++j) h.tap(r->casillasLetras[j]);
        h.advance(0.2);
        ASSERT_FALSE(r->huecos.empty());  // within the 0.8 s before the change
        for (size_t j = 0; j < 5; ++j) EXPECT_EQ(r->casillasLetras[j]->getPosition(), huecos[j]);
    }
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }, 2));
    EXPECT_EQ(r->palabraActual, "sol");
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
}

// A pass while the letters are still flying: the next word comes at once, and the tiles it does not use stay
// parked; those it uses land in its own loose row.
TEST_F(RecolocarTest, APassDuringTheFlightLeavesEveryUnusedTileParked) {
    preguntas(DIEZ);
    azarEnOrden();
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));
    h.advance(0.3);  // two letters in flight, three still waiting
    ASSERT_EQ(r->palabraActual, "perro");
    h.tap(r->btPasar);
    EXPECT_EQ(r->palabraActual, "sol");
    EXPECT_EQ(r->labelDefinicionPalabra->getString(), definicion(2));
    EXPECT_EQ(r->huecos.size(), 3u);
    h.advance(1.5);
    for (size_t i = 3; i < 10; ++i) {
        EXPECT_EQ(r->casillasLetras[i]->getPosition(), eng::Vec2(-500, -500)) << i;
        EXPECT_EQ(r->casillasLetras[i]->letra, ' ');
        EXPECT_EQ(r->casillasLetras[i]->getNumberOfRunningActions(), 0u);
    }
    // Each of the three on a loose spot of its own.
    std::vector<eng::Vec2> puestas;
    for (size_t i = 0; i < 3; ++i) {
        puestas.push_back(r->letrasPalabra.at(i)->getPosition());
        EXPECT_TRUE(r->letrasPalabra.at(i)->isVisible());
    }
    std::sort(puestas.begin(), puestas.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x; });
    EXPECT_EQ(puestas, fila(3, 170));
    EXPECT_EQ(r->puntos, 0);
    resolver(r);
    EXPECT_EQ(r->puntos, 2);
}

// A placed letter sent back while the others still fly in goes to a loose spot no letter is flying to: every
// letter lands on a spot of its own.
TEST_F(RecolocarTest, ALetterSentBackDuringTheFlightTakesNoSpotOfALetterInFlight) {
    preguntas(DIEZ);
    azarEnOrden();  // letter k of "perro" flies to loose column k
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));
    Casilla* e = r->letrasPalabra.at(1);
    ASSERT_TRUE(hastaQue([&] { return e->isVisible(); }, 1));
    h.tap(e);  // in flight: to the first slot
    ASSERT_TRUE(hastaQue([&] { return r->puedeTocar; }, 1));
    ASSERT_EQ(e->getPosition(), fila(5, 263)[0]);
    ASSERT_GT(r->letrasPalabra.at(0)->getNumberOfRunningActions(), 0u);  // "p" still flies to column 0
    h.tap(e);
    esperarVuelo(r);
    std::vector<eng::Vec2> puestas;
    for (Casilla* ficha : r->letrasPalabra) puestas.push_back(ficha->getPosition());
    EXPECT_EQ(puestas[1], fila(5, 170)[1]);
    std::sort(puestas.begin(), puestas.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x; });
    EXPECT_EQ(puestas, fila(5, 170));
    captura("minijuego_4_recolocar_vuelta_en_vuelo");
}

// The passed word comes back after the others; the button stays while two or more are unsolved.
TEST_F(RecolocarTest, PassesSkipToTheNextUnsolvedWordAndItComesBack) {
    auto* r = jugar({"mar", "rio", "lago"});
    EXPECT_EQ(r->palabraActual, "rio");
    h.tap(r->btPasar);
    EXPECT_EQ(r->palabraActual, "lago");
    EXPECT_TRUE(r->btPasar->isVisible());
    esperarVuelo(r);
    resolverYSeguir(r);
    EXPECT_EQ(r->palabraActual, "mar");
    EXPECT_TRUE(r->btPasar->isVisible());
    h.tap(r->btPasar);
    EXPECT_EQ(r->palabraActual, "rio");
    esperarVuelo(r);
    resolverYSeguir(r);
    EXPECT_EQ(r->palabraActual, "mar");
    EXPECT_FALSE(r->btPasar->isVisible());
    h.tap(r->btPasar);  // hidden: no pass
    EXPECT_EQ(r->palabraActual, "mar");
    resolverYSeguir(r);
    aceptarJugadaYVolver(6);
}

// A full wrong row blinks red and costs nothing; a placed letter tapped goes to the leftmost free loose spot;
// a repeated letter solves in either of its slots.
TEST_F(RecolocarTest, AWrongRowBlinksRedAPlacedLetterGoesBackLeftmostAndRepeatedLettersSwap) {
    auto* r = jugar();
    tocar(r, {4, 3, 2, 1, 0});  // o r r e p
    const auto huecos = fila(5, 263);
    EXPECT_EQ(r->letrasPalabra.at(4)->getPosition(), huecos[0]);
    EXPECT_EQ(r->puntos, 0);
    h.advance(0.2);
    EXPECT_EQ(r->letrasPalabra.at(0)->getColor().r, 255);
    EXPECT_LE(r->letrasPalabra.at(0)->getColor().g, 10);
    h.advance(0.7);
    EXPECT_EQ(r->letrasPalabra.at(0)->getColor(), eng::Color3B::white());
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 0u);

    // 'e' from slot 3 goes to loose column 0, 'p' from slot 4 to column 1.
    const auto sueltas = fila(5, 170);
    tocar(r, {1, 0});
    EXPECT_EQ(r->letrasPalabra.at(1)->getPosition(), sueltas[0]);
    EXPECT_EQ(r->letrasPalabra.at(0)->getPosition(), sueltas[1]);
    EXPECT_EQ(r->obtenerPrimerHuecoLibreFuera(), sueltas[2]);
    // Out with the rest; then p e r(3) r(2) o: the two r swapped still spell the word.
    tocar(r, {4, 3, 2});
    tocar(r, {0, 1, 3, 2, 4});
    EXPECT_EQ(r->letrasPalabra.at(3)->getPosition(), huecos[2]);
    EXPECT_EQ(r->puntos, 2);
}

// A list of seven questions ends after its seventh word with 14.
TEST_F(RecolocarTest, ASevenQuestionListEndsAfterSeven) {
    auto* r = jugar({"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete"});
    std::vector<std::string> vistas;
    for (int n = 0; n < 7; ++n) {
        vistas.push_back(r->palabraActual);
        resolverYSeguir(r);
    }
    EXPECT_EQ(vistas, (std::vector<std::string>{"dos", "tres", "cuatro", "cinco", "seis", "siete", "uno"}));
    EXPECT_EQ(r->puntos, 14);
    aceptarJugadaYVolver(14);
}

// Only the first ten of a longer list; words of more than ten letters, or none, are left out; letters of two
// bytes are one tile each with the frame of the whole letter; a letter without a frame shows on the blank
// tile, written, and still solves.
TEST_F(RecolocarTest, OtherListsLongWordsAndLettersOfTwoBytes) {
    auto* r = jugar({"sol", "ni\xC3\xB1o", "electrodomestico", "",
                     "ESPA\xC3\x91"
                     "A",
                     "gar\xC3\xA7on", "mar", "pan", "ola", "luz", "extra", "otra"});
    ASSERT_EQ(r->palabraActual, "ni\xC3\xB1o");
    ASSERT_EQ(r->huecos.size(), 4u);  // n i ñ o
    EXPECT_EQ(r->huecos.at(0)->getPosition(), eng::Vec2(171, 263));
    EXPECT_EQ(r->letrasPalabra.at(2)->imageName(), "letra_teclado_\xC3\xB1.png");
    EXPECT_EQ(r->letrasPalabra.at(2)->getContentSize(), eng::Size(44, 60));
    resolverYSeguir(r);
    // The long word and the empty one are skipped; ESPAÑA in small letters, its ñ's frame too.
    EXPECT_EQ(r->palabraActual,
              "ESPA\xC3\x91"
              "A");
    ASSERT_EQ(r->letrasPalabra.size(), 6u);
    EXPECT_EQ(r->letrasPalabra.at(0)->imageName(), "letra_teclado_e.png");
    EXPECT_EQ(r->letrasPalabra.at(4)->imageName(), "letra_teclado_\xC3\xB1.png");
    resolverYSeguir(r);
    // ç has no frame: the blank tile of the same size, the letter on it, tappable.
    EXPECT_EQ(r->palabraActual, "gar\xC3\xA7on");
    Casilla* ce = r->letrasPalabra.at(3);
    EXPECT_EQ(ce->imageName(), "espacio_respuesta.png");
    EXPECT_GT(ce->getContentSize().width, 40);
    EXPECT_GT(ce->getContentSize().height, 50);
    ASSERT_NE(ce->labelLetra, nullptr);
    EXPECT_EQ(ce->labelLetra->getString(), "\xC3\xA7");
    EXPECT_TRUE(test::seVe(ce->labelLetra));
    captura("minijuego_4_recolocar_letra_sin_dibujo");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
    resolverYSeguir(r);
    EXPECT_EQ(r->puntos, 6);
    EXPECT_EQ(ce->labelLetra, nullptr);  // parked, its writing gone
    for (const char* palabra : {"mar", "pan", "ola", "luz", "sol"}) {
        EXPECT_EQ(r->palabraActual, palabra);
        resolverYSeguir(r);
    }
    // "extra" and "otra" are past the tenth question.
    aceptarJugadaYVolver(16);
}

// No question, or none that fits the tiles (an empty word, one of 18 letters): the round ends at its start.
TEST_F(RecolocarTest, AListWithoutAWordThatFitsEndsAtTheStart) {
    preguntas({"", "anticonstitucional"});
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_TRUE(r->huecos.empty());
    for (Casilla* ficha : r->casillasLetras) EXPECT_EQ(ficha->getPosition(), eng::Vec2(-500, -500));
    aceptarJugadaYVolver(0);
}

TEST_F(RecolocarTest, NoQuestionsEndTheRoundAtTheStart) {
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_FALSE(r->btPasar->isVisible());
    aceptarJugadaYVolver(0);
}

// The clock runs out: 70 s, the points reached sent 2 s after the time-up, and no tap is taken after it.
TEST_F(RecolocarTest, TimeUpSendsThePointsReached) {
    auto* r = jugar();
    EXPECT_EQ(r->labelTiempo->getString(), "70");
    resolverYSeguir(r);
    const auto fin = hastaQue([&] { return r->tiempo <= 0; }, 71);
    ASSERT_TRUE(fin);
    h.tap(r->letrasPalabra.at(0));
    h.advance(0.2);
    EXPECT_EQ(r->letrasPalabra.at(0)->getPositionY(), 170);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    EXPECT_NEAR(jugadas()[0].t - *fin, 2, 2 * FRAME);
    aceptarJugadaYVolver(2);
}

// The last letter placed right at the last second: the solved word goes just before the time-up, and no next
// word, nor the pass button, comes after it.
TEST_F(RecolocarTest, ASolveInTheLastSecondLaysOutNoWordAfterTheTimeUp) {
    auto* r = jugar({"sol", "mar", "pan"});
    ASSERT_EQ(r->palabraActual, "mar");
    tocar(r, {0, 1});
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 1; }, 71));
    tocar(r, {2});
    EXPECT_EQ(r->puntos, 2);
    const auto fin = hastaQue([&] { return r->tiempo <= 0; }, 2);
    ASSERT_TRUE(fin);
    ASSERT_TRUE(r->huecos.empty());  // the solved word went just before
    h.advance(0.5);  // past the moment the next word was due
    EXPECT_EQ(r->palabraActual, "mar");
    EXPECT_TRUE(r->huecos.empty());
    EXPECT_FALSE(r->btPasar->isVisible());
    for (Casilla* ficha : r->casillasLetras) EXPECT_EQ(ficha->getPosition(), eng::Vec2(-500, -500));
    captura("minijuego_4_recolocar_tiempo");
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    esperarJugada(jugadas()[0], 2);
}

// A solve just before the time-up: the clock's report is the only one, and no next word takes input.
TEST_F(RecolocarTest, ASolveAtTheLastSecondLeavesTheRoundEndedAndReportedOnce) {
    auto* r = jugar({"sol", "mar"});
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 1; }, 71));
    h.advance(0.5);
    resolver(r);
    EXPECT_EQ(r->puntos, 2);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 4));
    h.advance(3);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(jugadas().size(), 1u);
    esperarJugada(jugadas()[0], 2);
}

}  // namespace
