// Discover the word, played on the headless driver: the element table with the shuffled grid, typing on the
// keyboard, a wrong row and the delete key, finds with their badge, passes, all nine found, time-up, input
// after the clock has stopped, and lists of other lengths.
#include "dialogs/Piezas.h"
#include "match/MiniJuego_6_descubre.h"
#include "tests/match/RondaTest.h"

namespace {

using Ronda = MiniJuego_6_descubre;
using test::RondaTest;

constexpr double FRAME = 1.0 / 60 + 1e-6;

const std::vector<std::string> NUEVE = {"SOL", "MAR", "PAN", "LUZ", "OLA", "RIO", "MESA", "CASA", "GATO"};
// The grid's places, row by row from the top, before the shuffle.
eng::Vec2 celda(size_t p) {
    const float x[] = {90, 236, 380};
    const float y[] = {515, 470, 421};
    return {x[p % 3], y[p / 3]};
}

class DescubreTest : public RondaTest {
protected:
    void preguntas(const std::vector<std::string>& palabras) { test::ponerPreguntas(partida->juego6, palabras); }
    // The round on these words, past its countdown.
    Ronda* jugar(const std::vector<std::string>& palabras = NUEVE) {
        preguntas(palabras);
        azarEnOrden();  // the shuffle swaps cells (0,1) (2,3) (4,5) (6,7)
        auto* r = abrir<Ronda>(partida.get());
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        return r;
    }
    // Types the letters on the on-screen keyboard ('<' the delete key).
    void escribir(Ronda* r, const std::string& letras) {
        for (char c : letras) h.tap(c == '<' ? r->teclaBorrar : r->teclas[static_cast<size_t>(c - 'a')]);
    }
    // Types the word shown and waits for the next one (or the play).
    void encontrar(Ronda* r) {
        std::string palabra;
        for (char c : r->palabraCorrecta) palabra += static_cast<char>(c - 'A' + 'a');
        escribir(r, palabra);
        ASSERT_TRUE(hastaQue([&] { return r->juegoActivo || !jugadas().empty(); }, 2));
    }
    std::vector<std::string> textos(Ronda* r) {
        std::vector<std::string> out;
        for (Casilla* c : r->casillas) out.push_back(c->labelLetra ? c->labelLetra->getString() : "?");
        return out;
    }
};

TEST_F(DescubreTest, TheElementTableTheShuffledGridAndTheFirstWord) {
    preguntas(NUEVE);
    azarEnOrden();
    auto* r = abrir<Ronda>(partida.get());
    EXPECT_EQ(r->numJuego, 6);
    EXPECT_EQ(r->tiempo, 80);
    EXPECT_EQ(r->vidas, 5);
    EXPECT_EQ(r->numPalabra, -1);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(r->datosPartida->palabrasJuego6, NUEVE);
    ASSERT_EQ(r->datosPartida->temasJuego6.size(), 9u);
    EXPECT_EQ(r->datosPartida->temasJuego6[8], "Definicion 8");
    // Cells (0,1), (2,3), (4,5), (6,7) swapped; cell 8 stays.
    const size_t lugar[] = {1, 0, 3, 2, 5, 4, 7, 6, 8};
    std::vector<test::Elemento> tabla = {{"fondo_juego_6.jpg", {240, 400}},
                                         {"0", {394, 747}, {}, Piezas::BOLD, 44},
                                         {"80", {69, 745}, {}, Piezas::BOLD, 30},
                                         {"bt_azul.png", {240, 44}},
                                         {"PASAR", {237, 44}, {}, Piezas::BOLD, 26}};  // (82, 37) inside
    for (size_t k = 0; k < 9; ++k) tabla.push_back({NUEVE[k].substr(0, 3), celda(lugar[k]), 1, Piezas::BOLD, 24});
    test::comprobarTabla(r, tabla);
    EXPECT_TRUE(r->btPasar->isVisible());
    ASSERT_EQ(r->labelsInicio.size(), 9u);
    EXPECT_EQ(r->labelsInicio.at(4)->getString(), "OLA");
    EXPECT_EQ(r->labelDefinicion->getPosition(), eng::Vec2(240, 625));
    EXPECT_EQ(r->labelDefinicion->getFontFile(), Piezas::REGULAR);
    EXPECT_EQ(r->labelDefinicion->getFontSize(), 24);
    EXPECT_EQ(r->labelDefinicion->getDimensions(), eng::Size(400, 180));
    EXPECT_EQ(r->labelDefinicion->getTextColor(), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->labelDefinicion->getString(), "");
    // The keyboard with the delete key, its rows raised by 75.
    ASSERT_NE(r->capaTeclado, nullptr);
    EXPECT_EQ(r->teclaBorrar->getPosition(), eng::Vec2(415, 130));
    EXPECT_EQ(r->teclas['q' - 'a']->getPosition(), eng::Vec2(33, 260));
    EXPECT_EQ(enteroGuardado("segundos"), 0);

    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));
    EXPECT_EQ(r->numPalabra, 0);
    EXPECT_EQ(r->palabraCorrecta, "SOL");
    EXPECT_EQ(r->palabraActual, "");
    EXPECT_EQ(r->labelDefinicion->getString(), "Definicion 0");
    std::vector<test::Elemento> fila;
    for (int i = 0; i < 3; ++i) {
        fila.push_back({"espacio_respuesta.png", {187.0f + 46 * i, 332}});
        fila.push_back({" ", {187.0f + 46 * i, 332}, 1, Piezas::REGULAR, 46});
    }
    test::comprobarTabla(r, fila);
    eng::Label* letra = r->casillas.at(0)->labelLetra;
    ASSERT_NE(letra, nullptr);
    EXPECT_EQ(letra->getDimensions(), eng::Size(64, 64));
    EXPECT_EQ(letra->getTextColor(), eng::Color4B(0, 0, 0, 255));
    ASSERT_TRUE(hastaQue([&] { return h.findByImage("312GO.png") == nullptr; }));
    escribir(r, "so");
    EXPECT_EQ(textos(r), (std::vector<std::string>{"S", "O", " "}));
    EXPECT_EQ(r->palabraActual, "SO");
    captura("minijuego_6_descubre_en_juego");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
}

// Nine words found: 2 each, the cell shows the word over its badge, the next word 1 s after each find, and
// the ninth ends the round at once with the 2 points more (the label keeps 18).
TEST_F(DescubreTest, FindingAllNineScoresTwentyAndEndsTheRound) {
    auto* r = jugar();
    std::vector<std::string> vistas;
    for (int n = 0; n < 8; ++n) {
        vistas.push_back(r->palabraCorrecta);
        const int k = r->numPalabra;
        std::string palabra;
        for (char c : r->palabraCorrecta) palabra += static_cast<char>(c - 'A' + 'a');
        escribir(r, palabra);
        const double encontrada = ahora();
        EXPECT_FALSE(r->juegoActivo);
        EXPECT_EQ(r->puntos, 2 * (n + 1));
        EXPECT_EQ(r->labelPuntos->getString(), std::to_string(2 * (n + 1)));
        EXPECT_EQ(enteroGuardado("segundos"), 2 * (n + 1));
        EXPECT_EQ(r->palabrasAcertadas[static_cast<size_t>(k)], 1);
        eng::Label* cell = r->labelsInicio.at(static_cast<size_t>(k));
        EXPECT_EQ(cell->getString(), NUEVE[static_cast<size_t>(k)]);
        const auto insignias = h.findAllByImage("acertada_juego_6.png");
        ASSERT_EQ(insignias.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(insignias.back()->getPosition(), cell->getPosition());
        EXPECT_LT(insignias.back()->getLocalZOrder(), cell->getLocalZOrder());
        EXPECT_FALSE(r->btPasar->isVisible());
        if (n == 0) {
            h.advance(0.2);
            EXPECT_EQ(r->casillas.at(0)->getColor().g, 255);
            EXPECT_LE(r->casillas.at(0)->getColor().r, 10);
        }
        const auto siguiente = hastaQue([&] { return r->juegoActivo; }, 2);
        ASSERT_TRUE(siguiente);
        EXPECT_NEAR(*siguiente - encontrada, 1.0, 2 * FRAME);
        EXPECT_EQ(r->btPasar->isVisible(), n < 7) << n;
        if (n == 3) captura("minijuego_6_descubre_encontradas");
    }
    vistas.push_back(r->palabraCorrecta);
    EXPECT_EQ(vistas, NUEVE);
    const double antes = ahora();
    escribir(r, "gato");
    EXPECT_EQ(r->puntos, 20);
    EXPECT_EQ(r->labelPuntos->getString(), "18");
    EXPECT_FALSE(r->capaTeclado->isVisible());
    EXPECT_EQ(r->capaTeclado->getPositionY(), -1000);
    ASSERT_EQ(jugadas().size(), 1u);
    EXPECT_NEAR(jugadas()[0].t - antes, 4 * FRAME, 2 * FRAME);  // on the last key
    aceptarJugadaYVolver(20);
}

// A full wrong row blinks red and stays; the delete key takes the last letter, and the right one finds the
// word. Stored small letters cannot be typed: the row stays wrong.
TEST_F(DescubreTest, AWrongRowBlinksRedUntilDeletedAndRetyped) {
    auto* r = jugar({"SOL", "mar", "PAN"});
    escribir(r, "sal");
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 1u);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_EQ(r->puntos, 0);
    h.advance(0.2);
    EXPECT_EQ(r->casillas.at(2)->getColor().r, 255);
    EXPECT_LE(r->casillas.at(2)->getColor().g, 10);
    escribir(r, "x");  // a full row takes no more letters
    EXPECT_EQ(r->palabraActual, "SAL");
    escribir(r, "<<");
    EXPECT_EQ(textos(r), (std::vector<std::string>{"S", " ", " "}));
    EXPECT_EQ(r->palabraActual, "S");
    EXPECT_FALSE(r->casillas.at(1)->tocada);
    escribir(r, "ol");
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }, 2));
    EXPECT_EQ(r->palabraCorrecta, "mar");
    escribir(r, "mar");
    EXPECT_EQ(r->palabraActual, "MAR");
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 2u);
    escribir(r, "<<<<");  // more deletes than letters: an empty row
    EXPECT_EQ(r->palabraActual, "");
    EXPECT_EQ(textos(r), (std::vector<std::string>{" ", " ", " "}));
}

// A pass drops the typed letters and brings the next unfound word; unfound words come round again; with one
// word left the button is gone.
TEST_F(DescubreTest, PassesBringTheNextUnfoundWord) {
    auto* r = jugar({"SOL", "MAR", "PAN"});
    escribir(r, "so");
    h.tap(r->btPasar);
    EXPECT_EQ(r->palabraCorrecta, "MAR");
    EXPECT_EQ(r->palabraActual, "");
    EXPECT_EQ(textos(r), (std::vector<std::string>{" ", " ", " "}));
    encontrar(r);
    EXPECT_EQ(r->palabraCorrecta, "PAN");
    EXPECT_TRUE(r->btPasar->isVisible());
    h.tap(r->btPasar);
    EXPECT_EQ(r->palabraCorrecta, "SOL");
    encontrar(r);
    EXPECT_EQ(r->palabraCorrecta, "PAN");
    EXPECT_FALSE(r->btPasar->isVisible());
    h.tap(r->btPasar);  // hidden: nothing
    EXPECT_EQ(r->palabraCorrecta, "PAN");
    encontrar(r);
    aceptarJugadaYVolver(8);  // 3 x 2, and 2 for all
}

// Eight found when the clock runs out: 16 sent 2 s after the time-up; after a find in the last second no word
// comes, nor the pass button or the keyboard.
TEST_F(DescubreTest, EightFoundWhenTheClockRunsOutSendSixteenAndNoWordComesAfterTheTimeUp) {
    auto* r = jugar();
    const double empieza = ahora();
    for (int n = 0; n < 7; ++n) encontrar(r);
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 1; }, 80));
    h.advance(0.5);
    escribir(r, "casa");
    EXPECT_EQ(r->puntos, 16);
    const auto fin = hastaQue([&] { return r->tiempo <= 0; }, 2);
    ASSERT_TRUE(fin);
    EXPECT_NEAR(*fin - empieza, 80, 2 * FRAME);
    EXPECT_FALSE(r->capaTeclado->isVisible());
    h.advance(1.0);  // past the moment the next word was due
    EXPECT_EQ(r->palabraCorrecta, "CASA");
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_FALSE(r->btPasar->isVisible());
    EXPECT_FALSE(r->capaTeclado->isVisible());
    captura("minijuego_6_descubre_tiempo");
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_NEAR(jugadas()[0].t - *fin, 2, 2 * FRAME);
    aceptarJugadaYVolver(16);
}

// Other lists: the grid shows each word's first three letters, whole; past the ninth nothing is used; an empty
// word or one longer than ten tiles is never asked, and the round ends when the others are found.
TEST_F(DescubreTest, OtherListsAndWordsThatDoNotFit) {
    {
        preguntas({"NI\xC3\x91O", "A\xC3\x91O", "U", "SOL", "MAR", "PAN", "LUZ", "OLA", "RIO", "DECIMA"});
        azarEnOrden();
        auto* r = abrir<Ronda>(partida.get());
        ASSERT_EQ(r->labelsInicio.size(), 9u);
        EXPECT_EQ(r->labelsInicio.at(0)->getString(), "NI\xC3\x91");
        EXPECT_EQ(r->labelsInicio.at(1)->getString(), "A\xC3\x91O");
        EXPECT_EQ(r->labelsInicio.at(2)->getString(), "U");
        EXPECT_EQ(h.findByText("DEC"), nullptr);
    }
    auto* r = jugar({"SOL", "", "ELECTRODOMESTICO", "MAR"});
    ASSERT_EQ(r->labelsInicio.size(), 4u);
    EXPECT_EQ(r->labelsInicio.at(2)->getString(), "ELE");
    EXPECT_EQ(r->palabraCorrecta, "SOL");
    encontrar(r);
    EXPECT_EQ(r->palabraCorrecta, "MAR");
    EXPECT_FALSE(r->btPasar->isVisible());
    encontrar(r);
    aceptarJugadaYVolver(6);
}

TEST_F(DescubreTest, AListWithoutAWordThatFitsEndsAtTheStart) {
    preguntas({"", "UNAPALABRADEMASIADOLARGA"});
    auto* r = abrir<Ronda>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_TRUE(r->casillas.empty());
    aceptarJugadaYVolver(0);
}

}  // namespace
