// The sliding-letters round played by tracing with a finger: its set-up and grid as tables, the word at the
// top and its hidden path, traces that score (also through filler tiles) and traces that do not, a tile passed
// twice, a touch the system cancels, ten words making 20, time-up, and the built-in word lists.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/Piezas.h"
#include "engine/base/Seams.h"
#include "match/MiniJuego_2_palabrasDeslizando.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarJugada;
using Ronda = MiniJuego_2_palabrasDeslizando;

constexpr double FRAME = 1.0 / 60 + 1e-6;

// The built-in words, in their order, the duplicates kept.
const char* const PALABRAS_4 =
    "acto agua alba alma alud amor ante apio apto asar baba bajo bate beso beta bici bobo boca bolo buzo cabe "
    "caca caja cama caro casa coco ceja clan club dama dato demo dual doce diez dije dial dedo dado edad elfo "
    "este euro eter eden edad edil emir ello faja fama faro fase fiel fila flan foca foro frio";
const char* const PALABRAS_5 =
    "abeja acato acoso ahogo alpes ancho arena arras asilo atico aupar aureo axial balon bando barro bello "
    "bemol bogar bravo braza bromo brujo bucle cabal cafre cajon canso canta careo cargo casta censo cesar "
    "chino chulo ciego civil cobro cocer coger colmo colon comba corra coser crear criar crono culto cuzco "
    "dante dardo dobla doble doler dolor droga ducha duelo dueto enero entro etnia falta falto fardo ficha "
    "firme fluir fruta galan garra golfa golfo gorda grato grave grito halar harpa hobby hucha hueca humor "
    "icono ideal impar izote jerez lapiz largo lejia letal libre local lucio mango marte mayor meado mejor "
    "meneo mente metal mosca muela mural nieve nivel noria nunca obeso oliva olivo opaco paico parca pasta "
    "pausa pedal persa pirar plaga playa pugil resto retar rifar rodio rogar rosca salon senda sobar soplo "
    "sucio suiza sumar sutil tacon talar talla tasca tejer terso teson timar torso traba tramo trozo tumba "
    "turbo unico untar vaida valet valla varar vicio video virgo visar voceo volar vuelo vulto yarda yerno "
    "zagal zambo zanja";
const char* const PALABRAS_6 =
    "secano aborto acelga acepto acidez aduana adulto alegar alzada angina anular arriba asumir atufar badajo "
    "ballar bikini blanco blando boceto boicot boleto botero bruces brusca buitre butaca capota careto cascar "
    "cegado ceniza ceniza censor charco chasca chofer chucho chupar codear colmar compra conejo coscas cuenco "
    "dentro deriva desate desate diezmo dolido dolmen dudoso encaje enorme escudo estira franja frenar gancho "
    "gatuno granza gustar hembra hincar huerto jarana jueves lastra limite mejora mentor mezcla moreno narrar "
    "novela nucleo obviar ofensa palomo pecoso pegado pelaje peludo pierde pivote ponche potaje primor prueba "
    "puerca puerto punzon rancho rebaja recaer recelo regalo regalo reglar repeso reseco resina ribete ricura "
    "robado romero rondar rotulo rotura rugoso tabaco tajada tapada tapado tejano tentar tirada tostar trampa "
    "trasgo trasgo tribal tribal tumbar tutear vector velada verdad verdad vibrar volado";

std::vector<std::string> palabras(const char* lista) {
    std::vector<std::string> out;
    std::istringstream in(lista);
    for (std::string p; in >> p;) out.push_back(p);
    return out;
}

class DeslizandoTest : public test::RondaTest {
protected:
    void TearDown() override {
        eng::setRandomSource({});
        RondaTest::TearDown();
    }

    // The round past its countdown, its first word on the grid.
    Ronda* jugar() {
        t0 = ahora();
        Ronda* r = abrir<Ronda>(partida.get());
        if (r) {
            EXPECT_TRUE(hastaQue([&] { return r->juegoActivo && !r->casillasPalabra.empty(); }));
        }
        return r;
    }
    // Draws of the random generator from now on: these values, then 0.
    static void aleatorios(std::vector<int> valores) {
        eng::setRandomSource([valores = std::move(valores), i = size_t(0)]() mutable {
            return i < valores.size() ? valores[i++] : 0;
        });
    }
    static eng::Vec2 centro(Ronda* r, int k) {
        return r->casillasTablero.at(static_cast<size_t>(k))->getPosition();
    }
    // The finger goes down on the first cell, passes over each cell in order and, unless told not to, lifts.
    void trazar(Ronda* r, const std::vector<int>& celdas, bool levantar = true) {
        h.touchDown(centro(r, celdas.front()));
        for (int k : celdas) h.touchMove(centro(r, k));
        if (levantar) h.touchUp(centro(r, celdas.back()));
    }
    // A path of neighbouring cells that spells the word, or nothing.
    static std::vector<int> camino(Ronda* r) {
        const std::string& palabra = r->palabraActual;
        std::vector<int> actual;
        std::function<bool(int)> buscar = [&](int k) {
            if (std::find(actual.begin(), actual.end(), k) != actual.end()) return false;
            if (r->casillasTablero.at(static_cast<size_t>(k))->letra != palabra[actual.size()]) return false;
            actual.push_back(k);
            if (actual.size() == palabra.size()) return true;
            const int c = k % Ronda::COLUMNAS, f = k / Ronda::COLUMNAS;
            if ((c > 0 && buscar(k - 1)) || (c < Ronda::COLUMNAS - 1 && buscar(k + 1)) ||
                (f < Ronda::FILAS - 1 && buscar(k + Ronda::COLUMNAS)) || (f > 0 && buscar(k - Ronda::COLUMNAS)))
                return true;
            actual.pop_back();
            return false;
        };
        for (int k = 0; k < Ronda::NUM_CASILLAS; ++k)
            if (buscar(k)) return actual;
        return {};
    }
    // Traces the current word along its path; then waits for the next word (when the round goes on).
    void trazarPalabra(Ronda* r) {
        const std::vector<int> celdas = camino(r);
        ASSERT_EQ(celdas.size(), r->palabraActual.size()) << r->palabraActual << " is not hidden on the grid";
        const eng::RefPtr<Casilla> primera(r->casillasPalabra.at(0));  // held: no new tile takes its place
        trazar(r, celdas);
        if (r->puntos >= Ronda::PUNTOS_FIN) return;
        ASSERT_TRUE(hastaQue([&] { return r->casillasPalabra.empty() || !primera->getParent(); }));
    }
    static bool todoApagado(Ronda* r) {
        for (Casilla* c : r->casillasTablero)
            if (c->tocada || !c->isVisible() || c->imagenOn->isVisible()) return false;
        return true;
    }

    double t0 = 0;
};

TEST_F(DeslizandoTest, SetUpTheGridOfTwentyTilesAndTheWordAtTheTopHiddenAlongAPath) {
    t0 = ahora();
    Ronda* r = abrir<Ronda>(partida.get());
    ASSERT_NE(r, nullptr);
    test::comprobarTabla(r, {{"fondo_juego_2.jpg", {240, 400}},
                             {"0", {394, 747}, {}, Piezas::BOLD, 44},
                             {"30", {69, 745}, {}, Piezas::BOLD, 30}});
    EXPECT_EQ(r->numJuego, 2);
    EXPECT_EQ(r->tiempo, 30);
    EXPECT_TRUE(r->casillasTablero.empty());
    const auto empieza = hastaQue([&] { return r->juegoActivo; });
    ASSERT_TRUE(empieza);
    EXPECT_NEAR(*empieza - t0, 1.0, 2 * FRAME);

    // Columns at x 72, 183, 295, 406; rows at y 72, 184, 296, 407, 519, row 0 at the bottom.
    const float xs[] = {72, 183, 295, 406}, ys[] = {72, 184, 296, 407, 519};
    ASSERT_EQ(r->casillasTablero.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        Casilla* c = r->casillasTablero.at(static_cast<size_t>(k));
        EXPECT_EQ(c->getPosition(), eng::Vec2(xs[k % 4], ys[k / 4]));
        EXPECT_EQ(c->imagenOn->getPosition(), c->getPosition());
        EXPECT_EQ(c->imagenOn->getParent(), r);
        EXPECT_TRUE(c->isVisible());
        EXPECT_FALSE(c->imagenOn->isVisible());
        EXPECT_EQ(c->imageName(), std::string(1, c->letra) + ".png");
        EXPECT_EQ(c->imagenOn->imageName(), std::string(1, c->letra) + "_on.png");
    }

    // The word at y 635, spaced by its tiles' width from a start that depends on its length.
    const std::string& palabra = r->palabraActual;
    ASSERT_GE(palabra.size(), 4u);
    ASSERT_LE(palabra.size(), 6u);
    const float inicio[] = {0, 0, 0, 0, 480 / 3.3f, 480 * 0.25f, 480 / 5.0f};
    std::vector<test::Elemento> filas;
    for (size_t i = 0; i < palabra.size(); ++i)
        filas.push_back(
            {"letra_teclado_" + std::string(1, palabra[i]) + ".png",
             {static_cast<float>(static_cast<int>(inicio[palabra.size()] + 44 * static_cast<float>(i) + 20)),
              635}});
    test::comprobarTabla(r, filas);
    EXPECT_EQ(camino(r).size(), palabra.size());
    h.advance(0.6);
    captura("deslizando_en_juego");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
}

TEST_F(DeslizandoTest, TenTracedWordsMakeTwentyAndSendThePlayAtOnceWithNoFurtherWord) {
    Ronda* r = jugar();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        trazarPalabra(r);
        EXPECT_EQ(r->puntos, 2 * i);
        EXPECT_EQ(r->labelPuntos->getString(), std::to_string(2 * i));
        if (i < 10) {
            EXPECT_EQ(enteroGuardado("segundos"), 2 * i);
        }
        if (i < 10) {
            EXPECT_EQ(http->count(), 0u);
        }
        if (i < 10) {
            EXPECT_EQ(camino(r).size(), r->palabraActual.size());
        }
    }
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 10u);
    ASSERT_EQ(jugadas().size(), 1u);
    esperarJugada(jugadas()[0], 20);
    const eng::RefPtr<Casilla> palabra(r->casillasPalabra.at(0));
    h.advance(1);
    EXPECT_EQ(r->casillasPalabra.at(0), palabra.get());  // no word after the end
    EXPECT_EQ(jugadas().size(), 1u);
    responderUltima(test::partidaAceptada());
    aceptarFinDeRonda(r, 20);
}

// The next word comes 0.3 s after the last letter of a word is traced, the finger still down.
TEST_F(DeslizandoTest, TheNextWordComesThreeTenthsOfASecondAfterATracedWord) {
    Ronda* r = jugar();
    const eng::RefPtr<Casilla> primera(r->casillasPalabra.at(0));
    const std::vector<int> celdas = camino(r);
    trazar(r, celdas, false);
    ASSERT_EQ(r->puntos, 2);
    const double trazada = ahora();
    const auto nueva = hastaQue([&] { return !primera->getParent(); }, 1);
    ASSERT_TRUE(nueva);
    EXPECT_NEAR(*nueva - trazada, 0.3, 2 * FRAME);
    EXPECT_EQ(camino(r).size(), r->palabraActual.size());
}

TEST_F(DeslizandoTest, AReversedTraceScoresNothingATileTracedTwiceCountsOnceAndTheTraceThenScores) {
    Ronda* r = jugar();
    std::vector<int> celdas = camino(r);
    ASSERT_FALSE(celdas.empty());
    std::vector<int> alReves(celdas.rbegin(), celdas.rend());
    trazar(r, alReves, false);
    h.advance(0.1);
    for (int k : alReves) {
        Casilla* c = r->casillasTablero.at(static_cast<size_t>(k));
        EXPECT_TRUE(c->tocada);
        EXPECT_FALSE(c->isVisible());
        EXPECT_TRUE(c->imagenOn->isVisible());
        EXPECT_EQ(c->imagenOn->getScale(), 1.1f);
    }
    captura("deslizando_trazo");
    EXPECT_EQ(faltanEnElPaquete(), std::vector<std::string>{});
    h.touchUp(centro(r, alReves.back()));
    EXPECT_EQ(r->puntos, 0);
    EXPECT_FALSE(r->tocando);
    EXPECT_TRUE(todoApagado(r));

    // Back over the first tile in the middle of the trace: its letter is not added again.
    std::vector<int> conVuelta = {celdas[0], celdas[1], celdas[0]};
    conVuelta.insert(conVuelta.end(), celdas.begin() + 2, celdas.end());
    trazar(r, conVuelta, false);
    EXPECT_EQ(r->puntos, 2);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 1u);
    // The finger is still down: the traced tiles stay untraceable, also on the next word.
    const eng::RefPtr<Casilla> anterior(r->casillasPalabra.at(0));
    ASSERT_TRUE(hastaQue([&] { return !anterior->getParent(); }));
    Casilla* primera = r->casillasTablero.at(static_cast<size_t>(celdas[0]));
    EXPECT_TRUE(primera->tocada);
    const std::string trazadas = r->letrasTocadas.str();
    h.touchMove(centro(r, celdas[0]));
    EXPECT_EQ(r->letrasTocadas.str(), trazadas);
    h.touchUp(centro(r, celdas.back()));
    EXPECT_TRUE(todoApagado(r));
}

// The trace checks letters, not the path: filler tiles holding the right letters score too.
TEST_F(DeslizandoTest, ATraceThroughFillerTilesScores) {
    // The first list, its first word "acto", from cell 0 to the right; every filler letter an 'a'.
    aleatorios({});
    Ronda* r = jugar();
    ASSERT_EQ(r->palabraActual, "acto");
    std::string letras;
    for (Casilla* c : r->casillasTablero) letras += c->letra;
    EXPECT_EQ(letras, "acto" + std::string(16, 'a'));
    trazar(r, {4, 1, 2, 3});
    EXPECT_EQ(r->puntos, 2);
}

// A walk that runs into a dead end starts again from a new cell.
TEST_F(DeslizandoTest, APathThatRunsIntoADeadEndIsBuiltAgain) {
    // The 6-letter list, "secano", from cell 1 up to 5, left to 4, down to 0: stuck. Again from 10.
    aleatorios({2, 0, 1, 2, 0, 1, 10});
    Ronda* r = jugar();
    ASSERT_EQ(r->palabraActual, "secano");
    EXPECT_TRUE(registrado("palabraMal: 1"));
    EXPECT_TRUE(registrado("la casi vale: -1"));
    std::string enCamino;
    for (int k : {10, 9, 8, 12, 13, 14}) enCamino += r->casillasTablero.at(static_cast<size_t>(k))->letra;
    EXPECT_EQ(enCamino, "secano");
    EXPECT_TRUE(r->casillasUsadas[0]);  // the cell it got stuck on stays taken
}

// A touch the system takes away ends the trace like a lifted finger: the next trace can start.
TEST_F(DeslizandoTest, ACancelledTouchEndsTheTraceAndTheNextOneScores) {
    Ronda* r = jugar();
    const std::vector<int> celdas = camino(r);
    ASSERT_FALSE(celdas.empty());
    trazar(r, {celdas[0], celdas[1]}, false);
    EXPECT_TRUE(r->tocando);
    h.touchCancel(centro(r, celdas[1]));
    EXPECT_FALSE(r->tocando);
    EXPECT_TRUE(todoApagado(r));
    EXPECT_EQ(r->puntos, 0);
    trazarPalabra(r);
    EXPECT_EQ(r->puntos, 2);
}

TEST_F(DeslizandoTest, TimeUpSendsThePointsReachedAndNoWordFollows) {
    Ronda* r = jugar();
    trazarPalabra(r);
    const auto agotado = hastaQue([&] { return audio->playCount("sonido/time_up.mp3") == 1; }, 40);
    ASSERT_TRUE(agotado);
    EXPECT_NEAR(*agotado - t0, 31.0, 3 * FRAME);
    const eng::RefPtr<Casilla> palabra(r->casillasPalabra.at(0));
    trazar(r, camino(r));  // the round is over
    EXPECT_EQ(r->puntos, 2);
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    EXPECT_NEAR(jugadas()[0].t - *agotado, 2.0, 2 * FRAME);
    esperarJugada(jugadas()[0], 2);
    EXPECT_EQ(r->casillasPalabra.at(0), palabra.get());
}

// Traces that spell nothing score nothing: time-up sends 0.
TEST_F(DeslizandoTest, ARoundWithNoWordTracedSendsZero) {
    Ronda* r = jugar();
    std::vector<int> celdas = camino(r);
    ASSERT_FALSE(celdas.empty());
    trazar(r, std::vector<int>(celdas.rbegin(), celdas.rend()));
    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 40));
    esperarJugada(jugadas()[0], 0);
    EXPECT_EQ(audio->playCount("sonido/puntos.mp3"), 0u);
    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 1u);
}

// The built-in lists, whole and in order: 60, 173 and 132 words of 4, 5 and 6 letters.
TEST_F(DeslizandoTest, TheBuiltInWordLists) {
    Ronda* r = jugar();
    EXPECT_EQ(r->palabras4, palabras(PALABRAS_4));
    EXPECT_EQ(r->palabras5, palabras(PALABRAS_5));
    EXPECT_EQ(r->palabras6, palabras(PALABRAS_6));
    EXPECT_EQ(r->palabras4.size(), 60u);
    EXPECT_EQ(r->palabras5.size(), 173u);
    EXPECT_EQ(r->palabras6.size(), 132u);
    EXPECT_EQ(std::string(r->abecedario.begin(), r->abecedario.end()), "abcdefghijklmnopqrstuvwxyz");
}

// The generator is seeded once a round: a word traced within the second it came is followed by a new draw (not
// the same word on the same path among the same letters), and words that come 3 s apart are not all of one
// length.
TEST_F(DeslizandoTest, TheGeneratorIsSeededOnceARound) {
    Ronda* r = jugar();
    const auto rejilla = [r] {
        std::string letras = r->palabraActual + ":";
        for (Casilla* c : r->casillasTablero) letras += c->letra;
        return letras;
    };
    const std::string primera = rejilla();
    int64_t segundo = h.wallClock();
    trazarPalabra(r);
    ASSERT_EQ(h.wallClock(), segundo);
    EXPECT_NE(rejilla(), primera);

    std::set<size_t> longitudes;
    for (int i = 0; i < 5; ++i) {
        segundo = h.wallClock();
        longitudes.insert(r->palabraActual.size());
        h.advance(2.6);
        trazarPalabra(r);
        ASSERT_EQ(h.wallClock(), segundo + 3);
    }
    EXPECT_GT(longitudes.size(), 1u);
}

}  // namespace
