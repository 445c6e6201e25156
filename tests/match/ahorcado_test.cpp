// The hangman round played through the keyboard: its set-up as one table, words solved (a letter twice filled by
// one key) and lost (five balloons, the bursts where the table puts them), used keys, the list done, the clock of
// 80 s, time-up during the pause between words, and the play reported with its seconds.
#include <string>
#include <vector>

#include "core/Constantes.h"
#include "dialogs/Piezas.h"
#include "match/MiniJuego_1_ahorcado.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarJugada;

constexpr double FRAME = 1.0 / 60 + 1e-6;
const eng::Color3B VERDE{51, 255, 51};
const eng::Color3B ROJO{255, 51, 51};

class AhorcadoTest : public test::RondaTest {
protected:
    // The round on a list of words, past its countdown (first word ready) unless `esperar` is false.
    MiniJuego_1_ahorcado* jugar(std::vector<std::string> palabras, bool esperar = true) {
        partida->temaJuego1 = "Frutas";
        partida->palabrasJuego1 = std::move(palabras);
        t0 = ahora();
        MiniJuego_1_ahorcado* r = abrir<MiniJuego_1_ahorcado>(partida.get());
        if (r && esperar) {
            EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        }
        return r;
    }
    // Taps the keys of these letters, one after the other.
    void teclear(MiniJuego_1_ahorcado* r, const std::string& letras) {
        for (char c : letras) h.tap(r->teclas[static_cast<size_t>(c - 'a')]);
    }
    // The letters the tiles show, in order ('.' for an empty tile).
    static std::string letrasCasillas(MiniJuego_1_ahorcado* r) {
        std::string out;
        for (Casilla* c : r->casillas) {
            auto* label = test::Harness::findType<eng::Label>(c);
            out += label ? label->getString() : ".";
        }
        return out;
    }
    // Whether every tile is tinted so, and its letter black.
    static bool casillasEn(MiniJuego_1_ahorcado* r, eng::Color3B tinte) {
        for (Casilla* c : r->casillas) {
            auto* label = test::Harness::findType<eng::Label>(c);
            if (c->getColor() != tinte || !label || label->getColor() != eng::Color3B::black()) return false;
        }
        return !r->casillas.empty();
    }
    // The balloon bursts on the layer now.
    std::vector<eng::Vec2> explosiones(MiniJuego_1_ahorcado* r) const {
        std::vector<eng::Vec2> out;
        for (eng::Sprite* s : test::Harness::findAllOfType<eng::Sprite>(
                 r, [](eng::Sprite* s) { return s->imageName().rfind("explosion_globos_", 0) == 0; }))
            out.push_back(s->getPosition());
        return out;
    }

    double t0 = 0;
};

TEST_F(AhorcadoTest, SetUpTheTopicTheBalloonsTheKeyboardWithoutDeleteAndAn80ClockThatShows79AfterOneSecond) {
    MiniJuego_1_ahorcado* r = jugar({"uva"}, false);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(h.scene()->getTag(), TAG_ESCENA_JUEGO);
    test::comprobarTabla(r, {{"fondo_juego_1.jpg", {240, 575}, 0},
                             {"fondo_teclado_j1.jpg", {240, 180}, 1},
                             {"0", {403, 763}, {}, Piezas::BOLD, 44},
                             {"80", {57, 412}, {}, Piezas::BOLD, 30},
                             {"letra_teclado_q.png", {33, 185}},
                             {"letra_teclado_a.png", {55, 120}},
                             {"letra_teclado_z.png", {101, 55}},
                             {"Frutas", {240, 330}, 1, Piezas::BOLD, 34}});
    eng::Label* tema = h.findByText("Frutas");
    EXPECT_EQ(tema->getDimensions(), eng::Size(440, 60));
    EXPECT_EQ(tema->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_FALSE(r->teclaBorrar->isVisible());
    EXPECT_EQ(r->teclaBorrar->getPositionY(), -500);
    ASSERT_NE(r->globos, nullptr);
    EXPECT_EQ(r->globos->imageName(), "globlos_5.png");
    EXPECT_NEAR(r->globos->getPositionX(), 240, 0.01);
    EXPECT_NEAR(r->globos->getPositionY(), 580, 10.5);  // bobbing
    EXPECT_EQ(r->numJuego, 1);
    EXPECT_EQ(r->tiempo, 80);
    EXPECT_EQ(r->vidas, 5);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_EQ(enteroGuardado("segundos"), 0);

    const auto empieza = hastaQue([&] { return r->juegoActivo; });
    ASSERT_TRUE(empieza);
    EXPECT_NEAR(*empieza - t0, 1.0, 2 * FRAME);
    EXPECT_EQ(r->labelTiempo->getString(), "80");
    const auto primerSegundo = hastaQue([&] { return r->labelTiempo->getString() != "80"; });
    ASSERT_TRUE(primerSegundo);
    EXPECT_EQ(r->labelTiempo->getString(), "79");
    EXPECT_NEAR(*primerSegundo - t0, 2.0, 2 * FRAME);

    // The first word: one empty answer tile per byte, 46 apart from the x of its length, at y 263.
    test::comprobarTabla(r, {{"espacio_respuesta.png", {187, 263}, 1},
                             {"espacio_respuesta.png", {233, 263}, 1},
                             {"espacio_respuesta.png", {279, 263}, 1}});
    EXPECT_EQ(r->palabraCorrecta, "uva");
    for (Casilla* c : r->casillas) EXPECT_EQ(c->estado, 0);
    captura("ahorcado_en_juego");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
}

TEST_F(AhorcadoTest, SolvedWordsScoreTwoALetterTwiceFillsBothTilesAndTheDoneListSendsThePlay) {
    MiniJuego_1_ahorcado* r = jugar({"uva", "kiwi"});
    teclear(r, "vu");
    EXPECT_EQ(letrasCasillas(r), "UV.");
    // A found letter: regular 46 in grey, centred in a 64 x 64 box at (22, 29) inside its tile; the word's
    // letters shown at the end are the same label in black.
    const auto letra = [](const char* l, eng::Color3B color) {
        return test::texto(l, {22, 29}, Piezas::REGULAR, 46, {64, 64}, eng::TextHAlignment::Center,
                           eng::TextVAlignment::Center, color);
    };
    test::comprobarHijos(r->casillas.at(0), {letra("U", Constantes::GRIS)});
    test::comprobarHijos(r->casillas.at(1), {letra("V", Constantes::GRIS)});
    EXPECT_EQ(r->teclas['v' - 'a']->getOpacity(), 100);
    EXPECT_TRUE(r->juegoActivo);
    teclear(r, "a");
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(r->labelPuntos->getString(), "2");
    EXPECT_EQ(enteroGuardado("segundos"), 2);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
    EXPECT_EQ(letrasCasillas(r), "UVA");
    EXPECT_TRUE(casillasEn(r, VERDE));
    test::comprobarHijos(r->casillas.at(2), {letra("A", eng::Color3B::black())});
    EXPECT_FALSE(r->juegoActivo);  // the pause before the next word
    const double resuelta = ahora();

    // 1 s later the next word, every key usable again.
    const auto siguiente = hastaQue([&] { return r->palabraCorrecta == "kiwi"; });
    ASSERT_TRUE(siguiente);
    EXPECT_NEAR(*siguiente - resuelta, 1.0, 2 * FRAME);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_EQ(r->casillas.size(), 4u);
    EXPECT_EQ(r->casillas.at(0)->getPositionX(), 171);
    EXPECT_EQ(r->teclas['v' - 'a']->getOpacity(), 255);
    EXPECT_EQ(h.findAllByImage("espacio_respuesta.png").size(), 4u);  // the old tiles are gone

    teclear(r, "i");
    EXPECT_EQ(letrasCasillas(r), ".I.I");
    teclear(r, "kw");
    EXPECT_EQ(r->puntos, 4);
    EXPECT_EQ(http->count(), 0u);
    const double fin = ahora();

    // The list is done: the play goes 1 s later with the points reached.
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }));
    EXPECT_NEAR(jugadas()[0].t - fin, 1.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 4);
    EXPECT_TRUE(registrado("ya no quedan palabras"));
    EXPECT_FALSE(r->capaTeclado->isVisible());
    EXPECT_EQ(r->capaTeclado->getPositionY(), -1000);
    responderUltima(test::partidaAceptada());
    aceptarFinDeRonda(r, 4);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 2u);
    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 0u);
    EXPECT_EQ(jugadas().size(), 1u);
}

TEST_F(AhorcadoTest, FiveWrongLettersLoseTheWordFourDoNotAndAUsedKeyCostsNothing) {
    MiniJuego_1_ahorcado* r = jugar({"sol", "pan"});
    // The balloon that bursts by the balloons left before the miss.
    const eng::Vec2 estallidos[] = {{275, 660}, {210, 660}, {180, 700}, {240, 740}};
    const std::string fallos = "abcd";
    for (size_t i = 0; i < fallos.size(); ++i) {
        SCOPED_TRACE(i);
        teclear(r, fallos.substr(i, 1));
        EXPECT_EQ(r->vidas, 4 - static_cast<int>(i));
        EXPECT_EQ(r->globos->imageName(), "globlos_" + std::to_string(4 - i) + ".png");
        const auto vistas = explosiones(r);
        ASSERT_FALSE(vistas.empty());
        EXPECT_EQ(vistas.back(), estallidos[i]);
    }
    EXPECT_EQ(audio->playCount("sonido/pop.mp3"), 4u);
    EXPECT_TRUE(r->juegoActivo);

    teclear(r, "a");  // dimmed: nothing
    EXPECT_EQ(r->vidas, 1);
    EXPECT_EQ(audio->playCount("sonido/pop.mp3"), 4u);

    teclear(r, "e");  // the fifth miss
    ASSERT_FALSE(explosiones(r).empty());
    EXPECT_EQ(explosiones(r).back(), eng::Vec2(290, 720));
    EXPECT_EQ(r->vidas, 0);
    EXPECT_EQ(r->globos->imageName(), "globlos_0.png");
    EXPECT_EQ(audio->playCount("sonido/pop.mp3"), 5u);
    EXPECT_EQ(audio->playCount("sonido/rosco_completo.mp3"), 1u);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_FALSE(r->capaTeclado->isVisible());
    EXPECT_EQ(letrasCasillas(r), "SOL");
    EXPECT_TRUE(casillasEn(r, ROJO));
    EXPECT_EQ(r->puntos, 0);
    for (eng::Sprite* tecla : r->teclas) EXPECT_EQ(tecla->getOpacity(), 255);
    // The balloons fall to (260, 0) in 1 s (bobbing a little on the way): half way at 0.5 s.
    const double perdida = ahora();
    h.advance(0.5);
    EXPECT_NEAR(r->globos->getPositionX(), 250, 1);
    EXPECT_NEAR(r->globos->getPositionY(), 290, 15);
    captura("ahorcado_palabra_perdida");

    // 1 s later the balloons are down, and the next word starts with five again.
    eng::Vec2 abajo;
    const auto siguiente = hastaQue([&] {
        if (r->palabraCorrecta == "pan") return true;
        abajo = r->globos->getPosition();
        return false;
    });
    ASSERT_TRUE(siguiente);
    EXPECT_NEAR(*siguiente - perdida, 1.0, 2 * FRAME);
    EXPECT_NEAR(abajo.x, 260, 1);  // the frame before: all but down
    EXPECT_NEAR(abajo.y, 0, 15);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_TRUE(r->capaTeclado->isVisible());
    EXPECT_EQ(r->vidas, 5);
    EXPECT_EQ(r->globos->imageName(), "globlos_5.png");
    EXPECT_EQ(r->globos->getPosition(), eng::Vec2(240, 580));
    EXPECT_EQ(letrasCasillas(r), "...");
    EXPECT_EQ(enteroGuardado("segundos"), 0);
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});

    // The last word lost too: the list is done and the play goes with 0.
    teclear(r, "bcdef");
    EXPECT_EQ(audio->playCount("sonido/rosco_completo.mp3"), 2u);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 2));
    esperarJugada(jugadas()[0], 0);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 0u);
    EXPECT_EQ(audio->playCount("sonido/pop.mp3"), 10u);
}

// A byte no key gives (a capital, an accented letter) can never be shown: only losing the word moves on.
TEST_F(AhorcadoTest, AWordWithAByteNoKeyGivesCanOnlyBeLost) {
    MiniJuego_1_ahorcado* r = jugar({"Sol", "ñu"});
    teclear(r, "ol");
    EXPECT_EQ(letrasCasillas(r), ".OL");
    teclear(r, "s");
    EXPECT_EQ(r->vidas, 4);
    teclear(r, "abcd");
    EXPECT_EQ(r->vidas, 0);
    EXPECT_EQ(r->puntos, 0);
    ASSERT_TRUE(hastaQue([&] { return r->numPalabra == 1; }));
    EXPECT_EQ(r->casillas.size(), 3u);  // "ñu" is three bytes
    teclear(r, "nu");
    EXPECT_EQ(r->vidas, 4);
    EXPECT_EQ(letrasCasillas(r), "..U");
}

// Words past ten bytes start their tiles at x 0, 46 apart, as the layout has it.
TEST_F(AhorcadoTest, ALongWordStartsItsTilesAtX0) {
    MiniJuego_1_ahorcado* r = jugar({"electroimanes"});
    ASSERT_EQ(r->casillas.size(), 13u);
    for (size_t i = 0; i < r->casillas.size(); ++i)
        EXPECT_EQ(r->casillas.at(i)->getPosition(), eng::Vec2(46.0f * static_cast<float>(i), 263));
}

TEST_F(AhorcadoTest, AnEmptyListEndsTheRoundAtTheStartOfPlayWith0) {
    MiniJuego_1_ahorcado* r = jugar({}, false);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    EXPECT_NEAR(jugadas()[0].t - t0, 1.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 0);
    EXPECT_TRUE(r->casillas.empty());
}

// The clock runs out during the 1 s pause after a solved word: time-up sends the points reached, once, and the
// pause's end starts no word (the keyboard stays away).
TEST_F(AhorcadoTest, TimeUpDuringThePauseBetweenWordsSendsOnePlayAndStartsNoWord) {
    MiniJuego_1_ahorcado* r = jugar({"sol", "pan", "mar"});
    teclear(r, "sol");
    ASSERT_TRUE(hastaQue([&] { return r->palabraCorrecta == "pan"; }));
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 1; }, 90));
    teclear(r, "pan");
    EXPECT_EQ(r->puntos, 4);
    EXPECT_FALSE(r->juegoActivo);

    const auto agotado = hastaQue([&] { return audio->playCount("sonido/time_up.mp3") == 1; }, 2);
    ASSERT_TRUE(agotado);
    EXPECT_NEAR(*agotado - t0, 81.0, 3 * FRAME);  // 1 s of countdown and 80 s of clock
    EXPECT_EQ(r->labelTiempo->getString(), "0");
    h.advance(3);
    ASSERT_EQ(jugadas().size(), 1u);
    EXPECT_NEAR(jugadas()[0].t - *agotado, 2.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 4);
    EXPECT_EQ(r->numPalabra, 1);
    EXPECT_EQ(r->palabraCorrecta, "pan");
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_FALSE(r->capaTeclado->isVisible());
    EXPECT_EQ(r->capaTeclado->getPositionY(), -1000);
    EXPECT_FALSE(registrado("numpalabra 2"));
    responderUltima(test::partidaAceptada());
    EXPECT_NE(h.findByText("Mini juego acabado, has conseguido ¡4 segundos!"), nullptr);
}

// Timed out in the middle of a word: the points reached go.
TEST_F(AhorcadoTest, ARoundThatTimesOutSendsThePointsReached) {
    MiniJuego_1_ahorcado* r = jugar({"sol", "pan"});
    teclear(r, "sol");
    ASSERT_TRUE(hastaQue([&] { return r->palabraCorrecta == "pan"; }));
    teclear(r, "pa");
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 90));
    esperarJugada(jugadas()[0], 2);
    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 1u);
    teclear(r, "n");  // the round is over
    EXPECT_EQ(r->puntos, 2);
}

}  // namespace
