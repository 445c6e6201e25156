// The round framework on a test round: the tagged scene and its labels, the 3-2-1 overlay, the keyboard
// layouts, the clock's timings (first tick, warning, time-up and the send 2 s later), pause and resume, the back
// key in every state, and the answer tiles.
#include <cmath>
#include <limits>

#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/resources/SpriteFrameCache.h"
#include "match/Casilla.h"
#include "tests/match/RondaTest.h"

namespace {

using test::RondaPrueba;
using test::RondaTest;

constexpr double FRAME = 1.0 / 60 + 1e-6;

TEST_F(RondaTest, TheRoundsSceneIsTaggedItsLabelsStartAndTheOverlaySlidesAwayAsPlayStarts) {
    const double t0 = ahora();
    RondaPrueba* r = abrirRonda();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(h.scene()->getTag(), TAG_ESCENA_JUEGO);
    EXPECT_EQ(r->getTag(), TAG_PANTALLA);
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);
    EXPECT_EQ(r->tamVisible, eng::Size(480, 800));
    EXPECT_EQ(r->datosPartida.get(), partida.get());

    struct Etiqueta {
        eng::Label* label;
        const char* texto;
        float tamano;
    } etiquetas[] = {{r->labelPuntos, "0", 44}, {r->labelTiempo, "30", 30}};
    for (const Etiqueta& e : etiquetas) {
        ASSERT_NE(e.label, nullptr);
        EXPECT_EQ(e.label->getParent(), r);
        EXPECT_EQ(e.label->getString(), e.texto);
        EXPECT_EQ(e.label->getFontFile(), "RobotoCondensed-Bold.ttf");
        EXPECT_EQ(e.label->getFontSize(), e.tamano);
        EXPECT_EQ(e.label->getHorizontalAlignment(), eng::TextHAlignment::Center);
    }
    EXPECT_EQ(r->capaTeclado, nullptr);
    EXPECT_EQ(r->accion, "");
    EXPECT_EQ(r->puntos, 0);
    EXPECT_EQ(r->vidas, 0);
    EXPECT_EQ(r->numPalabra, 0);
    EXPECT_FALSE(r->jugarSolo);

    // The overlay: dark, over the round, the 3-2-1 picture in the middle.
    eng::Sprite* go = h.findByImage("312GO.png");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getPosition(), eng::Vec2(240, 400));
    auto* capa = dynamic_cast<eng::LayerColor*>(go->getParent());
    ASSERT_NE(capa, nullptr);
    EXPECT_EQ(capa->getParent(), r);
    EXPECT_EQ(capa->getOpacity(), 155);
    EXPECT_EQ(capa->getLocalZOrder(), 100);
    EXPECT_EQ(capa->getContentSize(), eng::Size(480, 800));
    EXPECT_EQ(capa->getPosition(), eng::Vec2(0, 0));
    EXPECT_FALSE(r->juegoActivo);

    // The saved play holds 0 points from the set-up on.
    EXPECT_EQ(enteroGuardado("segundos"), 0);

    // One second on: play starts as the overlay begins to slide; it is gone half a second later.
    const auto empieza = hastaQue([&] { return r->empezados == 1; });
    ASSERT_TRUE(empieza);
    EXPECT_NEAR(*empieza - t0, 1.0, 2 * FRAME);
    EXPECT_TRUE(r->juegoActivo);
    const auto baja = hastaQue([&] { return capa->getPositionY() < 0; });
    ASSERT_TRUE(baja);
    EXPECT_NEAR(*baja - t0, 1.0, 3 * FRAME);
    const auto fuera = hastaQue([&] { return h.findByImage("312GO.png") == nullptr; });
    ASSERT_TRUE(fuera);
    EXPECT_NEAR(*fuera - t0, 1.5, 3 * FRAME);
    captura("ronda_ronda_en_juego");
}

// The keyboard by its table: QWERTY rows 46 apart at d + 185, d + 120 and d + 55; the bottom row 36 to the
// right without the delete key, which then sits hidden at y -500.
TEST_F(RondaTest, TheKeyboardLayoutsByTheirTable) {
    struct Caso {
        const char* nombre;
        bool conBorrar;
        int d;
    } casos[] = {{"ahorcado", false, 0}, {"descubre y tablero", true, 75}};
    const char* filas[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RondaPrueba::Forma forma;
        forma.conTeclado = true;
        forma.conBorrar = c.conBorrar;
        forma.desplazamientoY = c.d;
        RondaPrueba* r = abrirRonda(forma);
        ASSERT_NE(r->capaTeclado, nullptr);
        EXPECT_EQ(r->capaTeclado->getParent(), r);
        EXPECT_EQ(r->capaTeclado->getLocalZOrder(), 100);
        EXPECT_EQ(r->capaTeclado->getPosition(), eng::Vec2(0, 0));
        EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName("letra_teclado_a.png"), nullptr);

        // The keyboard's table, row by row, as one table; each key in its alphabetical slot.
        const float x0[] = {33, 55, 65.0f + (c.conBorrar ? 0 : 36)};
        const float y[] = {185, 120, 55};
        std::vector<test::Elemento> tabla;
        for (int f = 0; f < 3; ++f) {
            for (int i = 0; filas[f][i]; ++i) {
                const char letra = filas[f][i];
                const std::string frame = std::string("letra_teclado_") + letra + ".png";
                tabla.push_back({frame, {x0[f] + 46.0f * i, c.d + y[f]}});
                eng::Sprite* tecla = r->teclas[static_cast<size_t>(letra - 'a')];
                ASSERT_NE(tecla, nullptr) << letra;
                EXPECT_EQ(tecla->imageName(), frame);
            }
        }
        tabla.push_back({"tecla_borrar.png", {415, c.conBorrar ? c.d + 55.0f : -500.0f}});
        test::comprobarTabla(r->capaTeclado, tabla);
        ASSERT_NE(r->teclaBorrar, nullptr);
        EXPECT_EQ(r->teclaBorrar->imageName(), "tecla_borrar.png");
        EXPECT_EQ(r->teclaBorrar->getParent(), r->capaTeclado);
        EXPECT_EQ(r->teclaBorrar->isVisible(), c.conBorrar);
        EXPECT_EQ(r->teclaBorrar->getPosition(), eng::Vec2(415, c.conBorrar ? c.d + 55.0f : -500.0f));

        // Keys are tapped where they stand; the delete key only where it is shown.
        h.advance(1.1);
        r->tecleadas.clear();
        h.tap(r->teclas['q' - 'a']);
        h.tap(r->teclas['m' - 'a']);
        h.tap(eng::Vec2(415, c.d + 55.0f));
        EXPECT_EQ(r->tecleadas, c.conBorrar ? "qm<" : "qm");
        if (c.conBorrar)
            captura("ronda_teclado_con_borrar");
        else
            captura("ronda_teclado_sin_borrar");
    }
}

// A 30 s round shows 29 after its first second; the warning pulse starts at 10; at 0 the keyboard goes, the
// sound plays, the picture pops, and the play is sent 2 s later.
TEST_F(RondaTest, TheClocksTimingsFromTheFirstTickToTheSendAfterTimeUp) {
    RondaPrueba::Forma forma;
    forma.conTeclado = true;
    RondaPrueba* r = abrirRonda(forma);
    const auto empieza = hastaQue([&] { return r->empezados == 1; });
    ASSERT_TRUE(empieza);

    const auto t29 = hastaQue([&] { return r->labelTiempo->getString() == "29"; });
    ASSERT_TRUE(t29);
    EXPECT_NEAR(*t29 - *empieza, 1.0, FRAME);
    EXPECT_EQ(r->tiempo, 29);
    EXPECT_TRUE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));

    const auto t11 = hastaQue([&] { return r->tiempo == 11; });
    ASSERT_TRUE(t11);
    EXPECT_EQ(r->labelTiempo->getNumberOfRunningActions(), 0u);
    const auto t10 = hastaQue([&] { return r->tiempo == 10; });
    ASSERT_TRUE(t10);
    EXPECT_NEAR(*t10 - *empieza, 20.0, FRAME);
    EXPECT_EQ(r->labelTiempo->getString(), "10");
    EXPECT_EQ(r->labelTiempo->getNumberOfRunningActions(), 1u);
    // The pulse: 0.1 s still, then to 2 in 0.1 s.
    h.advance(0.2);
    EXPECT_NEAR(r->labelTiempo->getScale(), 2.0f, 0.05f);
    // 14 sequences of 0.7 s: over 9.8 s after it began, before time-up.
    const auto fin = hastaQue([&] { return r->labelTiempo->getNumberOfRunningActions() == 0; });
    ASSERT_TRUE(fin);
    EXPECT_NEAR(*fin - *t10, 9.8, 2 * FRAME);
    EXPECT_EQ(r->labelTiempo->getScale(), 1.0f);

    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 0u);
    const auto t0 = hastaQue([&] { return r->tiempo <= 0; });
    ASSERT_TRUE(t0);
    EXPECT_NEAR(*t0 - *empieza, 30.0, FRAME);
    EXPECT_EQ(r->labelTiempo->getString(), "0");
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    EXPECT_FALSE(r->capaTeclado->isVisible());
    EXPECT_EQ(r->capaTeclado->getPositionY(), -1000);
    ASSERT_EQ(audio->playCount("sonido/time_up.mp3"), 1u);
    EXPECT_EQ(audio->sounds.back().path, "sonido/time_up.mp3");
    EXPECT_NEAR(audio->sounds.back().t, *t0, FRAME);
    eng::Sprite* timeUp = h.findByImage("time_up.png");
    ASSERT_NE(timeUp, nullptr);
    EXPECT_EQ(timeUp->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(timeUp->getLocalZOrder(), 10);
    h.advance(0.2);
    EXPECT_TRUE(timeUp->isVisible());
    EXPECT_NEAR(timeUp->getScale(), 1.3f, 0.05f);
    captura("ronda_tiempo_agotado");
    EXPECT_TRUE(jugadas().empty());

    ASSERT_TRUE(hastaQue([&] { return !jugadas().empty(); }, 3));
    EXPECT_NEAR(jugadas()[0].t - *t0, 2.0, 2 * FRAME);
    EXPECT_TRUE(r->hayCargando);
    h.advance(0.35);                    // pop 0.3 s, shown 2 s
    EXPECT_FALSE(timeUp->isVisible());  // hidden, still on the layer
    EXPECT_EQ(timeUp->getParent(), r);
    EXPECT_EQ(jugadas().size(), 1u);
}

// A round of 70 s shows 70 from its first frame, through the countdown, then 69.
TEST_F(RondaTest, ALongerRoundShowsItsOwnTimeFromItsFirstFrame) {
    RondaPrueba::Forma forma;
    forma.tiempo = 70;
    RondaPrueba* r = abrirRonda(forma);
    EXPECT_EQ(r->labelTiempo->getString(), "70");
    ASSERT_TRUE(hastaQue([&] { return r->empezados == 1; }));
    EXPECT_EQ(r->labelTiempo->getString(), "70");
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 69; }));
    EXPECT_EQ(r->labelTiempo->getString(), "69");
}

// A clock that starts at or below 0 (the board's seconds are server data) runs out at its first tick.
TEST_F(RondaTest, AClockStartingAtOrBelowZeroRunsOutAtItsFirstTick) {
    for (int inicio : {0, -5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(inicio);
        RondaPrueba::Forma forma;
        forma.numJuego = -1;
        forma.tiempo = inicio;
        RondaPrueba* r = abrirRonda(forma);
        const auto agotado = hastaQue([&] { return h.findByImage(r, "time_up.png") != nullptr; }, 2);
        ASSERT_TRUE(agotado);
        EXPECT_EQ(r->tiempo, 0);
        EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    }
}

TEST_F(RondaTest, PauseKeepsTheSecondsResumeGoesOnAndAStoppedClockStaysStopped) {
    RondaPrueba* r = abrirTablero();
    ASSERT_TRUE(hastaQue([&] { return r->tiempo == 175; }));
    r->pausarTiempo();
    EXPECT_FALSE(r->juegoActivo);
    h.advance(3);
    EXPECT_EQ(r->tiempo, 175);
    const double reanudado = ahora();
    r->reanudarTiempo(nullptr);
    EXPECT_TRUE(r->juegoActivo);
    const auto t174 = hastaQue([&] { return r->tiempo == 174; });
    ASSERT_TRUE(t174);
    EXPECT_NEAR(*t174 - reanudado, 1.0, FRAME);

    // With all 24 letters answered, input comes back without the tick.
    r->pausarTiempo();
    r->estadoLetras.fill(1);
    r->reanudarTiempo(nullptr);
    EXPECT_TRUE(r->juegoActivo);
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    r->estadoLetras.fill(0);

    // Stopped for good: no delayed resume can bring a second time-up.
    r->pararTiempo();
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_FALSE(r->juegoActivo);
    r->reanudarTiempo(nullptr);
    EXPECT_FALSE(r->juegoActivo);
    EXPECT_FALSE(r->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    h.advance(3);
    EXPECT_EQ(r->tiempo, 0);
    EXPECT_EQ(audio->playCount("sonido/time_up.mp3"), 0u);
    EXPECT_TRUE(jugadas("toma_rosco").empty());
}

// The round's back key: in play nothing ("ATRAS"); during the countdown, between words or under the loading
// overlay nothing ("CANCEL"); a popup up while the round takes input closes as its button would.
TEST_F(RondaTest, TheBackKeyInEveryState) {
    RondaPrueba* r = abrirRonda();
    // Countdown: input off, so not even a popup closes.
    r->mostrarAlerta("error_login", "");
    asentarPopup(r);
    h.pressBack();
    EXPECT_TRUE(registrado("CANCEL"));
    h.advance(0.3);
    EXPECT_TRUE(r->hayPopup);
    h.tap(r->btCerrar);
    esperarCierre(r);
    ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }));

    eng::LogSink::instance().clear();
    h.pressBack();
    EXPECT_TRUE(registrado("ATRAS"));
    EXPECT_FALSE(registrado("CANCEL"));
    EXPECT_EQ(h.scene()->getChildByTag(TAG_PANTALLA), r);

    // A popup up while input is on: the close sequence with CIERRE_CANCELAR, once however often pressed.
    r->mostrarAlerta("error_login", "");
    h.advance(0.4);
    h.pressBack();
    h.pressBack();
    EXPECT_TRUE(r->hayPopup);  // 0.2 s of the close sequence
    h.advance(0.25);
    EXPECT_FALSE(r->hayPopup);
    EXPECT_EQ(r->fondoAlerta, nullptr);

    // The loading overlay up: nothing, the popup stays.
    r->mostrarAlerta("error_login", "");
    r->mostrarCargando();
    eng::LogSink::instance().clear();
    h.pressBack();
    h.advance(0.3);
    EXPECT_TRUE(registrado("CANCEL"));
    EXPECT_TRUE(r->hayPopup);
}

TEST_F(RondaTest, AnswerTilesTheirPlacesAndTheirStates) {
    RondaPrueba* r = abrirRonda();
    struct Caso {
        std::string palabra;
        int x0;
    } casos[] = {{"ab", 0},          {"sol", 187},       {"casa", 171},     {"perro", 141},
                 {"bolsas", 125},    {"ventana", 95},    {"teclados", 79},  {"murcielag", 49},
                 {"abcdefghij", 33}, {"abcdefghijk", 0}, {"\xC3\xB1u", 187}};  // bytes, not letters
    for (const Caso& c : casos) EXPECT_EQ(r->damePosInicialCasilla(c.palabra), c.x0) << c.palabra;
    // By a number of tiles: the same table (a word laid out by whole letters).
    for (const Caso& c : casos) {
        if (c.palabra.front() != '\xC3') {
            EXPECT_EQ(MiniJuego_0_BASE::posInicialCasilla(c.palabra.size()), c.x0);
        }
    }
    EXPECT_EQ(MiniJuego_0_BASE::posInicialCasilla(2), 0);  // "ñu" as two letters

    EXPECT_EQ(r->obtenerHuecoLibre(), nullptr);
    EXPECT_EQ(r->obtenerUltimoHuecoOcupado(), nullptr);
    for (int i = 0; i < 3; ++i) {
        Casilla* c = Casilla::create("espacio_respuesta.png");
        c->setPosition(187.0f + 46 * i, 300);
        r->addChild(c);
        r->casillas.pushBack(c);
    }
    Casilla* a = r->casillas.at(0);
    Casilla* b = r->casillas.at(1);
    Casilla* c = r->casillas.at(2);
    EXPECT_EQ(r->obtenerHuecoLibre(), a);
    EXPECT_FALSE(r->hayLetraPuesta());
    a->estado = 1;
    a->letra = 's';
    a->labelLetra = Piezas::etiqueta(a, "s", Piezas::BOLD, 30, {22, 29});
    b->estado = 2;
    c->estado = 1;
    EXPECT_EQ(r->obtenerHuecoLibre(), nullptr);
    EXPECT_EQ(r->obtenerUltimoHuecoOcupado(), c);
    EXPECT_TRUE(r->hayLetraPuesta());

    r->limpiarLetrasUsuario(c);
    EXPECT_EQ(c->estado, 0);
    EXPECT_EQ(r->obtenerUltimoHuecoOcupado(), a);
    r->limpiarLetrasUsuario(nullptr);  // every placed letter; a revealed one stays
    EXPECT_EQ(a->estado, 0);
    EXPECT_EQ(a->letra, ' ');
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(a->labelLetra, nullptr);
    EXPECT_EQ(b->estado, 2);

    eng::WeakRef<Casilla> vigilada(a);
    r->eliminarCasillas();
    EXPECT_TRUE(r->casillas.empty());
    h.step();
    EXPECT_EQ(vigilada.get(), nullptr);
}

// Typed answer tiles keep their letter's label on the layer beside them: both go, and the list empties.
TEST_F(RondaTest, AnswerTilesGoWithTheLabelsOfTheirLetters) {
    RondaPrueba* r = abrirRonda();
    std::vector<eng::WeakRef<eng::Node>> vigilados;
    for (int i = 0; i < 3; ++i) {
        Casilla* c = Casilla::create("espacio_respuesta.png");
        c->setPosition(187.0f + 46 * i, 300);
        r->addChild(c);
        r->casillas.pushBack(c);
        c->labelLetra = Piezas::etiqueta(r, "A", Piezas::REGULAR, 46, c->getPosition());
        vigilados.emplace_back(c);
        vigilados.emplace_back(c->labelLetra);
    }
    Casilla* sinEtiqueta = Casilla::create("espacio_respuesta.png");
    r->addChild(sinEtiqueta);
    r->casillas.pushBack(sinEtiqueta);
    vigilados.emplace_back(sinEtiqueta);
    r->eliminarCasillasYLetras();
    EXPECT_TRUE(r->casillas.empty());
    EXPECT_EQ(h.findByText(r, "A"), nullptr);
    h.step();
    for (const auto& v : vigilados) EXPECT_EQ(v.get(), nullptr);
}

TEST_F(RondaTest, ATileShowsItsFrameOrElseItsFileAndKeepsItsLitPicture) {
    abrirRonda(RondaPrueba::Forma{1, true});  // loads the keyboard's sheet
    eng::RefPtr<Casilla> deHoja = Casilla::create("letra_teclado_a.png", "letra_teclado_b.png");
    EXPECT_NE(deHoja->getSpriteFrame(), nullptr);
    EXPECT_EQ(deHoja->getContentSize(), eng::Size(44, 60));
    EXPECT_EQ(deHoja->estado, 0);
    EXPECT_EQ(deHoja->letra, ' ');
    EXPECT_FALSE(deHoja->tocada);
    ASSERT_NE(deHoja->imagenOn, nullptr);
    EXPECT_EQ(deHoja->imagenOn->getParent(), nullptr);
    EXPECT_EQ(deHoja->imagenOn->imageName(), "letra_teclado_b.png");
    // The lit picture outlives the frame it was made in.
    h.step(2);
    EXPECT_EQ(deHoja->imagenOn->getContentSize(), eng::Size(44, 60));

    eng::RefPtr<Casilla> deFichero = Casilla::create("espacio_respuesta.png");
    EXPECT_EQ(deFichero->imageName(), "espacio_respuesta.png");
    EXPECT_EQ(deFichero->getContentSize(), eng::Size(44, 58));
    EXPECT_EQ(deFichero->imagenOn, nullptr);
}

}  // namespace
