// Join the halves, played on the headless driver: the element table and the halves, the shuffle, drags that
// join, refuse, or start nowhere, a cancelled touch, every word joined, the clock running out, and lists of
// other lengths.
#include "dialogs/Piezas.h"
#include "match/MiniJuego_3_unir.h"
#include "tests/match/RondaTest.h"

namespace {

using test::RondaTest;

constexpr double FRAME = 1.0 / 60 + 1e-6;

const std::vector<std::string> DIEZ = {"manzana", "pera",  "platano", "naranja", "fresa",
                                       "cereza",  "melon", "sandia",  "kiwi",    "elefante"};

class UnirTest : public RondaTest {
protected:
    // The round on these words, past its countdown (the left column unshuffled unless `barajar`).
    MiniJuego_3_unir* jugar(const std::vector<std::string>& palabras = DIEZ, bool barajar = false) {
        partida->temaJuego3 = "Frutas";
        partida->palabrasJuego3 = palabras;
        if (!barajar) azarEnOrden();  // each pass's pairs (0,1) (2,3) ...: the second pass undoes the first
        inicio = ahora();
        ronda = nullptr;
        auto* r = abrir<MiniJuego_3_unir>(partida.get());
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        return r;
    }
    // The tile of word w in the left or the right column (null once joined).
    Casilla* mitad(MiniJuego_3_unir* r, int w, bool izquierda) {
        const size_t n = r->mitades.size() / 2;
        for (size_t i = izquierda ? 0 : n; i < (izquierda ? n : 2 * n); ++i)
            if (r->mitades.at(i)->estado == w) return r->mitades.at(i);
        return nullptr;
    }
    // A drag from the left half of word `de` to the right half of word `a`, the finger lifted at the end.
    void unir(MiniJuego_3_unir* r, int de, int a, bool levantar = true) {
        const eng::Vec2 desde = mitad(r, de, true)->getPosition();
        const eng::Vec2 hasta = mitad(r, a, false)->getPosition();
        h.touchDown(desde);
        h.touchMove(desde + eng::Vec2(60, 0));
        h.touchMove((desde + hasta) * 0.5f);
        h.touchMove(hasta);
        if (levantar) h.touchUp(hasta);
    }
    size_t trazosEnPantalla() const { return h.findAllOfType<eng::DrawNode>().size(); }

    double inicio = 0;
};

TEST(UnirMitades, AWordIsCutAtTheLastLetterBoundaryAtOrBeforeHalfItsBytesAndShownInCapitals) {
    const struct {
        const char* palabra;
        const char* izquierda;
        const char* derecha;
    } casos[] = {
        {"platano", "PLA", "TANO"},          // 7 letters: 3 + 4
        {"elefante", "ELEF", "ANTE"},        // 8: 4 + 4
        {"KiWi", "KI", "WI"},                // capitals stay, small letters become capitals
        {"ni\xC3\xB1o", "NI", "\xC3\xB1O"},  // niño: 5 bytes, the cut at byte 2 before the ñ
        {"a\xC3\xB1o", "A", "\xC3\xB1O"},    // año: half of 4 bytes falls inside the ñ: cut before it
        {"espa\xC3\xB1"
         "a",
         "ESP",
         "A\xC3\xB1"
         "A"},
        {"\xC3\xA1rbol", "\xC3\xA1R", "BOL"},  // árbol: 6 bytes, 3 whole
        {"u", "", "U"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabra);
        const auto [izquierda, derecha] = MiniJuego_3_unir::mitadesDe(c.palabra);
        EXPECT_EQ(izquierda, c.izquierda);
        EXPECT_EQ(derecha, c.derecha);
    }
}

TEST_F(UnirTest, TheRoundsElementTableBeforeAndAfterItsStart) {
    partida->temaJuego3 = "Frutas";
    partida->palabrasJuego3 = DIEZ;
    azarEnOrden();
    auto* r = abrir<MiniJuego_3_unir>(partida.get());
    EXPECT_EQ(h.scene()->getTag(), TAG_ESCENA_JUEGO);
    EXPECT_EQ(r->numJuego, 3);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(r->capaTeclado, nullptr);
    EXPECT_EQ(r->mitadElegida, -1);
    EXPECT_EQ(enteroGuardado("segundos"), 0);
    test::comprobarTabla(r, {{"fondo_juego_3.jpg", {240, 400}},
                             {"0", {394, 747}, {}, Piezas::BOLD, 44},
                             {"30", {69, 745}, {}, Piezas::BOLD, 30}});
    EXPECT_TRUE(h.findAllOfType<Casilla>().empty());
    EXPECT_EQ(h.findByText("Frutas"), nullptr);

    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));
    EXPECT_TRUE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    std::vector<test::Elemento> tabla = {{"Frutas", {240, 666}, {}, Piezas::BOLD, 30}};
    for (int lado = 0; lado < 2; ++lado) {
        for (int w = 0; w < 10; ++w) {
            const auto mitades = MiniJuego_3_unir::mitadesDe(DIEZ[static_cast<size_t>(w)]);
            const eng::Vec2 punto(lado == 0 ? 80 : 400, 50.0f + 60 * w);
            tabla.push_back({lado == 0 ? "item_iz_juego_3.png" : "item_de_juego_3.png", punto});
            // The label at (60, 27) or (80, 27) inside its tile: the tile's centre.
            tabla.push_back({lado == 0 ? mitades.first : mitades.second, punto, {}, Piezas::BOLD, 26});
        }
    }
    test::comprobarTabla(r, tabla);
    eng::Label* tema = h.findByText("Frutas");
    EXPECT_EQ(tema->getDimensions(), eng::Size(480, 50));
    EXPECT_EQ(tema->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(tema->getTextColor(), eng::Color4B(0, 0, 0, 255));
    eng::Label* media = h.findByText("MAN");
    EXPECT_EQ(media->getDimensions(), eng::Size(200, 50));
    EXPECT_EQ(media->getParent(), mitad(r, 0, true));
    ASSERT_EQ(r->mitades.size(), 20u);
    for (int w = 0; w < 10; ++w) {
        EXPECT_EQ(r->mitades.at(static_cast<size_t>(w))->estado, w);
        EXPECT_EQ(r->mitades.at(static_cast<size_t>(10 + w))->estado, w);
        EXPECT_NE(r->mitades.at(static_cast<size_t>(w))->imagenOn, nullptr);
    }
}

// Each pass swaps the ten left tiles in five disjoint pairs, drawing again for a taken tile; the right column
// and the word numbers stay.
TEST_F(UnirTest, TheTwoShufflePassesSwapTheLeftColumnInDisjointPairs) {
    std::vector<int> sorteo = {3, 7, 3, 0, 9, 1, 2, 4, 5, 6, 8,  // (3,7) (0,9) (1,2) (4,5) (6,8)
                               0, 1, 2, 3, 4, 5, 6, 7, 8, 9};    // (0,1) (2,3) (4,5) (6,7) (8,9)
    eng::setRandomSource([sorteo, i = size_t(0)]() mutable { return sorteo[i++ % sorteo.size()]; });
    auto* r = jugar(DIEZ, true);
    // The row each left tile stands in after both passes.
    const int fila[] = {2, 9, 7, 1, 4, 5, 3, 8, 0, 6};
    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(mitad(r, w, true)->getPosition(), eng::Vec2(80, 50.0f + 60 * fila[w]));
        EXPECT_EQ(mitad(r, w, false)->getPosition(), eng::Vec2(400, 50.0f + 60 * w));
        EXPECT_EQ(mitad(r, w, true)->getChildren().size(), 1u);
        EXPECT_EQ(h.textOf(mitad(r, w, true)->getChildren().front()),
                  MiniJuego_3_unir::mitadesDe(DIEZ[static_cast<size_t>(w)]).first);
    }
}

// A drag from a left half draws the line under the finger; on its right half the word joins: the sound, 2
// points, the saved play, both tiles gone, the line gone. Ten words end the round before the clock.
TEST_F(UnirTest, JoiningAllTenWordsScoresTwentyAndEndsTheRoundAtOnce) {
    auto* r = jugar();
    ASSERT_TRUE(hastaQue([&] { return h.findByImage("312GO.png") == nullptr; }));  // the overlay gone
    const eng::Vec2 desde = mitad(r, 4, true)->getPosition();
    h.touchDown(desde);
    EXPECT_TRUE(r->tocando);
    EXPECT_EQ(r->mitadElegida, 4);
    h.touchMove(desde + eng::Vec2(80, 10));
    h.touchMove(desde + eng::Vec2(160, 40));
    ASSERT_EQ(r->trazos.size(), 2u);
    EXPECT_EQ(trazosEnPantalla(), 2u);
    const auto& segmento = r->trazos.at(0)->segments().at(0);
    EXPECT_EQ(segmento.from, desde);  // the first segment starts where the touch began
    EXPECT_EQ(segmento.to, desde + eng::Vec2(80, 10));
    EXPECT_EQ(segmento.radius, 5);
    EXPECT_EQ(segmento.color, eng::Color4F::white());
    EXPECT_EQ(r->trazos.at(0)->getLineWidth(), 2);
    EXPECT_EQ(r->trazos.at(1)->segments().at(0).from, desde + eng::Vec2(80, 10));
    captura("minijuego_3_unir_en_juego");
    // The lit pictures are image files, not sheet frames (the log says so): each is found.
    std::vector<std::string> faltan;
    for (const std::string& linea : faltanEnElPaquete())
        if (linea.find("no exite la imagen") == std::string::npos) faltan.push_back(linea);
    EXPECT_EQ(faltan, std::vector<std::string>{});
    for (Casilla* c : r->mitades) EXPECT_EQ(c->imagenOn->getContentSize().height, 54);
    h.touchMove(mitad(r, 4, false)->getPosition());
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(r->labelPuntos->getString(), "2");
    EXPECT_EQ(enteroGuardado("segundos"), 2);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
    EXPECT_EQ(mitad(r, 4, true), nullptr);
    EXPECT_EQ(mitad(r, 4, false), nullptr);
    EXPECT_EQ(r->mitades.size(), 18u);
    EXPECT_EQ(h.findByText("FRE"), nullptr);
    EXPECT_EQ(trazosEnPantalla(), 0u);
    EXPECT_TRUE(r->trazos.empty());
    EXPECT_EQ(r->mitadElegida, -1);
    EXPECT_EQ(r->puntoActual, eng::Vec2(0, 0));
    EXPECT_EQ(r->puntoAnterior, eng::Vec2(0, 0));
    // Still down: moving on draws nothing; lifting ends the drag.
    h.touchMove(mitad(r, 5, false)->getPosition());
    EXPECT_EQ(trazosEnPantalla(), 0u);
    h.touchUp(mitad(r, 5, false)->getPosition());
    EXPECT_FALSE(r->tocando);

    for (int w : {0, 1, 2, 3, 5, 6, 7, 8}) unir(r, w, w);
    EXPECT_EQ(r->puntos, 18);
    EXPECT_TRUE(jugadas().empty());
    const double antes = ahora();
    unir(r, 9, 9);
    EXPECT_EQ(r->puntos, 20);
    EXPECT_TRUE(r->mitades.empty());
    ASSERT_EQ(jugadas().size(), 1u);
    EXPECT_NEAR(jugadas()[0].t - antes, 3 * FRAME, 2 * FRAME);  // on the join itself, with 26 seconds left
    EXPECT_LT(jugadas()[0].t - inicio, 5);
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_TRUE(r->hayCargando);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 10u);
    aceptarJugadaYVolver(20);
}

TEST_F(UnirTest, AWrongRightHalfRefusesTheLineAndANewDragNeedsTheFingerLifted) {
    auto* r = jugar();
    unir(r, 2, 3, false);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 1u);
    EXPECT_EQ(r->puntos, 0);
    EXPECT_EQ(r->labelPuntos->getString(), "0");
    EXPECT_EQ(r->mitades.size(), 20u);
    EXPECT_EQ(trazosEnPantalla(), 0u);
    EXPECT_EQ(r->mitadElegida, -1);
    EXPECT_TRUE(r->tocando);
    // Moving on to the right half draws nothing and joins nothing while the finger stays down.
    h.touchMove(mitad(r, 2, false)->getPosition());
    EXPECT_EQ(r->puntos, 0);
    // A second finger cannot start a drag either.
    h.touchDown(mitad(r, 1, true)->getPosition(), 1);
    EXPECT_EQ(r->mitadElegida, -1);
    h.touchUp(mitad(r, 1, true)->getPosition(), 1);
    h.touchUp(mitad(r, 2, false)->getPosition());
    EXPECT_FALSE(r->tocando);
    unir(r, 2, 2);
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 1u);
}

// A drag that starts away from every left half, or passes over left halves, draws and changes nothing.
TEST_F(UnirTest, ADragFromNowhereOrAcrossLeftHalvesDoesNothing) {
    auto* r = jugar();
    const struct {
        const char* nombre;
        eng::Vec2 desde;
        std::vector<eng::Vec2> por;
    } casos[] = {
        {"from the middle onto a right half", {240, 300}, {{320, 290}, mitad(r, 4, false)->getPosition()}},
        {"from a right half across the left column",
         mitad(r, 3, false)->getPosition(),
         {mitad(r, 3, true)->getPosition(), mitad(r, 6, true)->getPosition()}},
        {"from the topic", {240, 666}, {mitad(r, 0, false)->getPosition()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        h.touchDown(c.desde);
        EXPECT_FALSE(r->tocando);
        for (eng::Vec2 p : c.por) h.touchMove(p);
        EXPECT_EQ(trazosEnPantalla(), 0u);
        h.touchUp(c.por.back());
        EXPECT_EQ(r->mitades.size(), 20u);
        EXPECT_EQ(r->puntos, 0);
    }
    // From a left half across other left halves: the line is drawn, nothing joins or fails.
    const eng::Vec2 desde = mitad(r, 0, true)->getPosition();
    h.touchDown(desde);
    h.touchMove(mitad(r, 1, true)->getPosition());
    h.touchMove(mitad(r, 2, true)->getPosition());
    EXPECT_EQ(trazosEnPantalla(), 2u);
    EXPECT_EQ(r->mitadElegida, 0);
    EXPECT_EQ(audio->playCount("sonido/fallar.mp3"), 0u);
    h.touchUp(mitad(r, 2, true)->getPosition());
    EXPECT_EQ(trazosEnPantalla(), 0u);
    EXPECT_EQ(r->mitadElegida, -1);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 0u);
}

// A touch the system cancels ends the drag as a lifted finger does: the next drag starts.
TEST_F(UnirTest, ACancelledTouchEndsTheDrag) {
    auto* r = jugar();
    const eng::Vec2 desde = mitad(r, 1, true)->getPosition();
    h.touchDown(desde);
    h.touchMove(desde + eng::Vec2(100, 0));
    EXPECT_EQ(trazosEnPantalla(), 1u);
    h.director().queueTouchCancelled(0, desde + eng::Vec2(100, 0));
    h.step();
    EXPECT_FALSE(r->tocando);
    EXPECT_EQ(r->mitadElegida, -1);
    EXPECT_EQ(trazosEnPantalla(), 0u);
    unir(r, 1, 1);
    EXPECT_EQ(r->puntos, 2);
}

// A drag cut off by the time-up ends there: its line goes at once and draws no more, the finger lifted later
// leaves nothing behind, and no line shows through the end popup.
TEST_F(UnirTest, ADragCutOffByTheTimeUpLeavesNoLine) {
    auto* r = jugar();
    const eng::Vec2 desde = mitad(r, 2, true)->getPosition();
    h.touchDown(desde);
    h.touchMove(desde + eng::Vec2(100, 0));
    ASSERT_EQ(trazosEnPantalla(), 1u);
    ASSERT_TRUE(hastaQue([&] { return r->tiempo <= 0; }, 31));
    EXPECT_EQ(trazosEnPantalla(), 0u);
    h.touchMove(desde + eng::Vec2(150, 0));
    h.touchUp(desde + eng::Vec2(150, 0));
    EXPECT_EQ(trazosEnPantalla(), 0u);
    EXPECT_FALSE(r->tocando);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    responderUltima(test::partidaAceptada());
    ASSERT_TRUE(r->hayPopup);
    h.advance(0.4);
    EXPECT_EQ(trazosEnPantalla(), 0u);
    captura("minijuego_3_unir_fin_tras_arrastre");
    aceptarFinDeRonda(r, 0);
}

// Nine words joined when the clock runs out: 18 sent 2 s after the time-up, 30 s after the start.
TEST_F(UnirTest, NineJoinedWhenTheClockRunsOutSendEighteen) {
    auto* r = jugar();
    const double empieza = ahora();
    for (int w = 0; w < 9; ++w) unir(r, w, w);
    EXPECT_EQ(r->puntos, 18);
    const auto fin = hastaQue([&] { return r->tiempo <= 0; }, 31);
    ASSERT_TRUE(fin);
    EXPECT_NEAR(*fin - empieza, 30, 2 * FRAME);
    // No drag once the clock has stopped.
    unir(r, 9, 9);
    EXPECT_EQ(r->puntos, 18);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    EXPECT_NEAR(jugadas()[0].t - *fin, 2, 2 * FRAME);
    aceptarJugadaYVolver(18);
}

// Lists of other lengths: only the first ten of a longer list; a shorter one plays what it has and ends when
// it is all joined; an empty one ends at once with 0.
TEST_F(UnirTest, ListsOfOtherLengthsPlayTheWordsTheyHave) {
    {
        std::vector<std::string> doce = DIEZ;
        doce.push_back("uva");
        doce.push_back("mango");
        auto* r = jugar(doce);
        EXPECT_EQ(r->mitades.size(), 20u);
        EXPECT_EQ(h.findByText("UVA"), nullptr);
        EXPECT_EQ(h.findByText("U"), nullptr);
    }
    {
        auto* r = jugar({"pera", "kiwi", "ni\xC3\xB1o"});
        ASSERT_EQ(r->mitades.size(), 6u);
        // The word with ñ shows two whole halves.
        EXPECT_EQ(h.textOf(mitad(r, 2, true)->getChildren().front()), "NI");
        EXPECT_EQ(h.textOf(mitad(r, 2, false)->getChildren().front()), "\xC3\xB1O");
        unir(r, 2, 2);
        unir(r, 0, 0);
        EXPECT_TRUE(jugadas().empty());
        unir(r, 1, 1);
        aceptarJugadaYVolver(6);
    }
}

TEST_F(UnirTest, AnEmptyListEndsTheRoundAtItsStartWithNothing) {
    partida->palabrasJuego3.clear();
    auto* r = abrir<MiniJuego_3_unir>(partida.get());
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    EXPECT_TRUE(r->mitades.empty());
    aceptarJugadaYVolver(0);
}

}  // namespace
