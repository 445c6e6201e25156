// The rosco board played through the headless driver: its element table, the clock it starts with, typing and
// validating (hits, misses with their popup, pause and resume), passing round the wheel, the end by answers and by
// time with the result sent once, leaving the board during a miss, the review of the questions, and the wheel's
// letter pictures.
#include <fmt/format.h>
#include <rapidjson/document.h>

#include <climits>

#include "core/Pantallas.h"
#include "core/Partidas.h"
#include "dialogs/Piezas.h"
#include "engine/resources/FileUtils.h"
#include "match/PantallaTablero.h"
#include "tests/match/RondaTest.h"

namespace {

using test::esperarRosco;
using test::RondaTest;

struct P {
    std::string letra;
    std::string palabra;
    int empieza = 1;
};

// 24 questions whose words can all be typed (upper case A to Z only); X's word only contains its letter.
const std::vector<P> ROSCO = {
    {"A", "ABEJA"}, {"B", "BARCO"}, {"C", "CASA"}, {"D", "DEDO"},   {"E", "ELEFANTE"}, {"F", "FOCA"},
    {"G", "GATO"},  {"H", "HIELO"}, {"I", "ISLA"}, {"J", "JIRAFA"}, {"K", "KILO"},     {"L", "LUNA"},
    {"M", "MESA"},  {"N", "NUBE"},  {"O", "OSO"},  {"P", "PERRO"},  {"Q", "QUESO"},    {"R", "RATON"},
    {"S", "SOL"},   {"T", "TREN"},  {"U", "UVA"},  {"V", "VACA"},   {"X", "TAXI", 0},  {"Z", "ZORRO"},
};

std::string definicion(const P& p) {
    return "Definicion de " + p.palabra;
}

// A match object as the server sends it, with these questions and seconds won.
std::string objetoPartida(const std::vector<P>& preguntas, const std::vector<std::string>& segundos) {
    std::string rosco;
    for (size_t i = 0; i < preguntas.size(); ++i) {
        const P& p = preguntas[i];
        if (i) rosco += ",";
        rosco += R"({"id":")" + std::to_string(i + 1) + R"(","letra":")" + p.letra + R"(","definicion":")" +
                 definicion(p) + R"(","palabra":")" + p.palabra + R"(","empieza":")" + std::to_string(p.empieza) +
                 "\"}";
    }
    std::string s;
    for (size_t i = 0; i < segundos.size(); ++i) s += (i ? ",\"" : "\"") + segundos[i] + "\"";
    return std::string(R"({"idPartida":")") + test::ID_PARTIDA + R"(","estado":"1","tuturno":1,"ronda":"5",)" +
           R"("nombreContrincante":"Ana","segundos1":[)" + s + R"(],"rosco":[)" + rosco + "]}";
}

class TableroTest : public RondaTest {
protected:
    PantallaTablero* tablero(const std::vector<P>& preguntas = ROSCO,
                             const std::vector<std::string>& segundos = {"0", "0", "0", "0"}, bool solo = false) {
        rapidjson::Document d;
        d.Parse(objetoPartida(preguntas, segundos).c_str());
        partida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(d));
        t = abrir<PantallaTablero>(partida.get(), solo);
        return t;
    }

    void teclear(const std::string& palabra) {
        for (char c : palabra) {
            const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (l >= 'a' && l <= 'z') h.tap(t->teclas[static_cast<size_t>(l - 'a')]);
        }
    }
    std::string tecleado() const {
        std::string s;
        for (const Casilla* c : t->casillas) s += c->labelLetra->getString();
        return s;
    }
    bool lucido() const { return t->btValidar->getOpacity() == 255; }
    // The next word is laid out: new, untinted tiles (or none at the end).
    bool palabraNueva() const {
        return t->casillas.empty() || t->casillas.at(0)->getColor() == eng::Color3B::white();
    }
    // Validates and waits for the next word; the game time it came.
    double validarYEsperar() {
        const double tap = ahora();
        h.tap(t->btValidar);
        const auto llega = hastaQue([&] { return palabraNueva(); }, 5);
        EXPECT_TRUE(llega);
        return llega ? *llega - tap : -1;
    }
    // Types the current word right and validates it.
    double acertar() {
        teclear(t->palabraActual);
        return validarYEsperar();
    }
    // The current letter's index on the wheel, as the marker shows it.
    int actual() const {
        for (size_t k = 0; k < t->posicionesLetras.size(); ++k)
            if (t->marcaLetraActual->getPosition() == t->posicionesLetras[k]) return static_cast<int>(k);
        return -1;
    }

    PantallaTablero* t = nullptr;
};

TEST_F(TableroTest, TheBoardIsLaidOutAsItsTableWithTheClockRunningAtOnce) {
    tablero();
    using Piezas::BOLD;
    using Piezas::REGULAR;
    std::vector<test::Elemento> filas = {{"fondo_tablero.jpg", {240, 400}}};
    for (size_t k = 0; k < 24; ++k) {
        const char l = static_cast<char>(ROSCO[k].letra[0] - 'A' + 'a');
        filas.push_back({std::string("rosco_letra_azul_") + l + ".png", t->posicionesLetras[k], 0});
    }
    const std::vector<test::Elemento> resto = {
        {"180", {395, 756}, {}, BOLD, 44},
        {"Empieza por A:", {240, 690}, {}, BOLD, 24},
        {"Definicion de ABEJA", {240, 570}, {}, REGULAR, 20},
        {"bt_verde.png", {345, 44}},
        {"VALIDAR", {345, 44}, {}, BOLD, 30},
        {"bt_azul.png", {135, 44}},
        {"PASAR", {135, 44}, {}, BOLD, 30},
        {"0", {433, 420}, {}, BOLD, 30},
        {"0", {45, 420}, {}, BOLD, 30},
        {"rosco_letra_azul_a.png", {240, 753}, 1},
        {"tecla_borrar.png", {415, 130}},
        {"espacio_respuesta.png", {145, 335}},
        {"espacio_respuesta.png", {191, 335}},
        {"espacio_respuesta.png", {237, 335}},
        {"espacio_respuesta.png", {283, 335}},
        {"espacio_respuesta.png", {329, 335}},
    };
    filas.insert(filas.end(), resto.begin(), resto.end());
    test::comprobarTabla(t, filas);

    // The wheel, in the order of the questions, at the table's points.
    const std::vector<eng::Vec2> rueda = {{240, 753}, {284, 748}, {325, 731}, {360, 704}, {388, 669}, {404, 628},
                                          {411, 584}, {406, 539}, {388, 498}, {361, 463}, {324, 435}, {284, 419},
                                          {240, 414}, {194, 420}, {154, 435}, {119, 463}, {91, 498},  {73, 539},
                                          {68, 584},  {73, 628},  {91, 669},  {119, 704}, {154, 731}, {195, 748}};
    ASSERT_EQ(t->letrasRosco.size(), 24u);
    for (size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(t->letrasRosco.at(k)->getPosition(), rueda[k]) << k;
        EXPECT_FLOAT_EQ(t->letrasRosco.at(k)->getScale(), 0.53f);
    }
    EXPECT_FLOAT_EQ(t->marcaLetraActual->getScale(), 1);
    // Styles the table cannot show.
    EXPECT_EQ(t->labelTiempo->getDimensions(), eng::Size(120, 70));
    EXPECT_EQ(t->labelTiempo->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_EQ(t->labelEmpiezaPor->getDimensions(), eng::Size(180, 50));
    EXPECT_EQ(t->labelEmpiezaPor->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_EQ(t->labelDefinicion->getDimensions(), eng::Size(225, 190));
    EXPECT_EQ(t->labelDefinicion->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_EQ(t->btValidar->getOpacity(), 100);
    EXPECT_EQ(t->labelValidar->getOpacity(), 100);
    EXPECT_EQ(t->labelValidar->getParent(), t->btValidar);
    EXPECT_EQ(t->labelAciertos->getDimensions(), eng::Size(225, 190));
    for (eng::Label* l : {t->labelAciertos, t->labelFallos}) {
        EXPECT_TRUE(l->isShadowEnabled());
        EXPECT_EQ(l->shadowOffset(), eng::Size(2, -2));
    }
    for (const Casilla* c : t->casillas) {
        EXPECT_EQ(c->labelLetra->getParent(), t);
        EXPECT_EQ(c->labelLetra->getFontSize(), 46);
        EXPECT_EQ(c->labelLetra->getColor(), eng::Color3B::black());
    }
    // The base's score and clock labels are gone; the keyboard rows are raised by 75.
    EXPECT_EQ(t->labelPuntos, nullptr);
    EXPECT_EQ(h.findByText(t, "30"), nullptr);
    EXPECT_EQ(t->teclas['q' - 'a']->getPosition(), eng::Vec2(33, 260));
    EXPECT_EQ(t->teclas['z' - 'a']->getPosition(), eng::Vec2(65, 130));
    EXPECT_EQ(t->numJuego, -1);
    EXPECT_FALSE(t->jugarSolo);
    EXPECT_TRUE(t->juegoActivo);
    // The questions went into the match's lists; the saved play holds 0 and 0.
    EXPECT_EQ(t->datosPartida->palabras.size(), 24u);
    EXPECT_EQ(t->datosPartida->letras[22], "X");
    EXPECT_EQ(t->datosPartida->temas[0], "Definicion de ABEJA");
    EXPECT_EQ(enteroGuardado("aciertos"), 0);
    EXPECT_EQ(enteroGuardado("fallos"), 0);
    EXPECT_TRUE(h.scene()->isPhysicsEnabled());
    EXPECT_EQ(h.scene()->getTag(), TAG_ESCENA_JUEGO);

    // No countdown: the first second ticks at 1 s.
    const double abierto = ahora();
    const auto tic = hastaQue([&] { return t->labelTiempo->getString() == "179"; }, 2);
    ASSERT_TRUE(tic);
    EXPECT_NEAR(*tic - abierto, 1.0, 1.5 / 60);
    EXPECT_EQ(h.findByImage("312GO.png"), nullptr);
    teclear("ABE");
    captura("tablero_en_juego");
}

// The clock: 180 plus the four seconds texts, summed in 64 bits and kept within the int range.
TEST_F(TableroTest, TheClockStartsAt180PlusTheSecondsWon) {
    struct Caso {
        std::vector<std::string> segundos;
        int tiempo;
    };
    const Caso casos[] = {
        {{"10", "10", "10", "10"}, 220},
        {{"12", "0", "8", "20"}, 220},
        {{"0", "0", "0", "0"}, 180},
        {{"7 segundos", "x", "", "-7"}, 180},
        {{"2147483647", "2147483647", "2147483647", "99999999999999999999"}, INT_MAX},
        {{"-2147483648", "-2147483648", "-2147483648", "-2147483648"}, INT_MIN},
    };
    for (const Caso& c : casos) EXPECT_EQ(PantallaTablero::tiempoInicial(c.segundos), c.tiempo);
    tablero(ROSCO, {"10", "10", "10", "10"}, true);
    EXPECT_EQ(t->tiempo, 220);
    EXPECT_EQ(t->labelTiempo->getString(), "220");
    EXPECT_TRUE(t->jugarSolo);
}

TEST_F(TableroTest, TheRoadToTheBoardOpensIt) {
    rapidjson::Document d;
    d.Parse(objetoPartida(ROSCO, {"0", "0", "0", "0"}).c_str());
    partida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(d));
    ASSERT_TRUE(Pantallas::ir(Pantallas::tablero(partida.get(), true)));
    h.step();
    auto* abierto = dynamic_cast<PantallaTablero*>(h.scene()->getChildByTag(TAG_PANTALLA));
    ASSERT_NE(abierto, nullptr);
    EXPECT_TRUE(abierto->jugarSolo);
}

TEST_F(TableroTest, TilesTakeTheirPlaceByTheWordsLengthAndTheValidateButtonLightsOnlyWhenAllAreFilled) {
    struct Caso {
        const char* palabra;
        float x0;
    };
    const Caso casos[] = {{"AB", 0},          {"OSO", 196},        {"CASA", 170},        {"ABEJA", 145},
                          {"JIRAFA", 123},    {"ELEFANT", 100},    {"ELEFANTE", 77},     {"MARIPOSAS", 55},
                          {"TELEVISION", 33}, {"ELECTRICIDAD", 0}, {"\xC3\x81RBOL", 123}};
    std::vector<P> preguntas;
    for (const Caso& c : casos) preguntas.push_back({"A", c.palabra});
    tablero(preguntas);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palabra);
        const size_t n = std::string(c.palabra).size();
        ASSERT_EQ(t->casillas.size(), n);
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(t->casillas.at(i)->getPosition(), eng::Vec2(c.x0 + 46 * static_cast<float>(i), 335));
        h.tap(t->btPasarPalabra);
    }

    // Typing fills the tiles in order in upper case; validate stays dim and inert until the last one.
    while (t->palabraActual != "CASA") h.tap(t->btPasarPalabra);
    h.tap(t->teclaBorrar);  // nothing to delete
    EXPECT_EQ(tecleado(), "    ");
    teclear("cas");
    EXPECT_EQ(tecleado(), "CAS ");
    EXPECT_FALSE(lucido());
    h.tap(t->btValidar);
    EXPECT_EQ(t->fallos + t->aciertos, 0);
    teclear("a");
    EXPECT_EQ(tecleado(), "CASA");
    EXPECT_TRUE(lucido());
    EXPECT_EQ(t->labelValidar->getOpacity(), 255);
    EXPECT_TRUE(hastaQue([&] { return t->btValidar->getScale() > 1.09f; }, 0.3));
    teclear("z");  // all filled: nothing
    EXPECT_EQ(tecleado(), "CASA");
    h.tap(t->teclaBorrar);
    EXPECT_EQ(tecleado(), "CAS ");
    EXPECT_FALSE(lucido());
    EXPECT_EQ(t->labelValidar->getOpacity(), 100);
    EXPECT_FLOAT_EQ(t->btValidar->getScale(), 1);
    h.step(10);
    EXPECT_FLOAT_EQ(t->btValidar->getScale(), 1);  // the pulse stopped
    teclear("a");
    EXPECT_NEAR(validarYEsperar(), 1.0, 1.5 / 60);
    EXPECT_EQ(t->aciertos, 1);
}

TEST_F(TableroTest, AWholeRoscoOfHitsIsSentOnceAndItsReviewShowsTheBoardsOwnQuestions) {
    tablero();
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(actual(), k);
        EXPECT_EQ(t->labelEmpiezaPor->getString(),
                  k == 22 ? "Contiene la X:" : "Empieza por " + ROSCO[static_cast<size_t>(k)].letra + ":");
        EXPECT_EQ(t->labelDefinicion->getString(), definicion(ROSCO[static_cast<size_t>(k)]));
        teclear(t->palabraActual);
        const double tap = ahora();
        h.tap(t->btValidar);
        // At once: the counter, the green tiles and the green letter over the wheel; the clock keeps running.
        EXPECT_EQ(t->labelAciertos->getString(), std::to_string(k + 1));
        if (!t->casillas.empty()) {
            EXPECT_EQ(t->casillas.at(0)->getColor(), eng::Color3B(51, 255, 51));
        }
        EXPECT_EQ(h.findAllByImage(t, "rosco_letra_verde_" +
                                          std::string(1, static_cast<char>(ROSCO[static_cast<size_t>(k)].letra[0] -
                                                                           'A' + 'a')) +
                                          ".png")
                      .size(),
                  1u);
        EXPECT_TRUE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
        EXPECT_EQ(enteroGuardado("aciertos"), k + 1);
        if (k < 23) {
            const auto llega = hastaQue([&] { return palabraNueva(); }, 3);
            ASSERT_TRUE(llega);
            EXPECT_NEAR(*llega - tap, 1.0, 1.5 / 60);
        } else {
            const auto enviado = hastaQue([&] { return !jugadas("toma_rosco").empty(); }, 3);
            ASSERT_TRUE(enviado);
            EXPECT_NEAR(*enviado - tap, 1.0, 1.5 / 60);
        }
    }
    EXPECT_EQ(audio->playCount("sonido/palabra_acertada.mp3"), 24u);
    EXPECT_EQ(t->tiempo, 0);
    EXPECT_FALSE(t->marcaLetraActual->isVisible());
    EXPECT_TRUE(t->casillas.empty());
    h.advance(5);
    ASSERT_EQ(jugadas("toma_rosco").size(), 1u);
    esperarRosco(jugadas("toma_rosco")[0], 24, 0, "toma_rosco");

    // The reply's match carries no questions: the review reads the board's own.
    responderUltima(test::partidaAceptada());
    EXPECT_TRUE(t->roscoTerminado);
    EXPECT_TRUE(t->datosPartida->rosco.empty());
    EXPECT_TRUE(registrado("ROSCO COMPLETO ACERTADO BIEEEEN"));
    EXPECT_EQ(h.findAllByImage(t, "rosco_letra_verde_a.png").size(), 1u);
    // The panel stays below the wheel: no letter is covered, not even the lowest (M).
    const eng::Sprite* panel = h.findByImage(t, "fondo_tablero_final.png");
    ASSERT_NE(panel, nullptr);
    for (size_t k = 0; k < t->letrasRosco.size(); ++k)
        EXPECT_LT(panel->getBoundingBox().maxY(), t->letrasRosco.at(k)->getBoundingBox().minY()) << k;
    captura("tablero_resultados");

    struct Revision {
        size_t i;
        const char* pista;
    };
    for (const Revision& r :
         {Revision{3, "Empieza por D:"}, Revision{22, "Contiene la X:"}, Revision{12, "Empieza por M:"}}) {
        SCOPED_TRACE(r.i);
        eng::Sprite* letra = t->letrasRosco.at(r.i);
        h.tap(letra);
        h.step();
        // The green cover over the letter pulses, not the blue letter under it.
        const std::string verde =
            std::string("rosco_letra_verde_") + static_cast<char>(ROSCO[r.i].letra[0] - 'A' + 'a') + ".png";
        eng::Sprite* cubierta = h.findByImage(t, verde);
        ASSERT_NE(cubierta, nullptr);
        EXPECT_GT(cubierta->getScale(), 0.53f);
        EXPECT_FLOAT_EQ(letra->getScale(), 0.53f);
        EXPECT_EQ(letra->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(t->labelEmpiezaPor->isVisible());
        EXPECT_TRUE(t->labelDefinicion->isVisible());
        EXPECT_FALSE(t->labelPulsaLetras->isVisible());
        EXPECT_EQ(t->labelEmpiezaPor->getString(), r.pista);
        EXPECT_EQ(t->labelDefinicion->getString(), definicion(ROSCO[r.i]));
        EXPECT_EQ(t->labelPalabra->getString(), ROSCO[r.i].palabra);
    }
    captura("tablero_revision");
    // The hidden validate and pass buttons do nothing in review (their top edge lies outside the panel's
    // buttons), nor do the keys; the share button over the validate button takes its own taps.
    for (eng::Vec2 p : {eng::Vec2(345, 80), eng::Vec2(135, 80), eng::Vec2(33, 260)}) h.tap(p);
    EXPECT_TRUE(t->casillas.empty());
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(java->count("loginFB"), 0u);
    h.step();
    EXPECT_EQ(h.scene()->getChildByTag(TAG_PANTALLA), t);
    EXPECT_EQ(t->labelPalabra->getString(), ROSCO[12].palabra);
    EXPECT_EQ(t->aciertos, 24);
    h.tap(t->btValidar);
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_TRUE(t->casillas.empty());
}

TEST_F(TableroTest, AMissShowsOnePopupWhileTheClockWaitsAndBothComeBackThreeSecondsAfterTheTap) {
    tablero(ROSCO, {"10", "0", "0", "0"});
    ASSERT_TRUE(hastaQue([&] { return t->tiempo == 189; }, 2));
    teclear("ABEJO");
    const double tap = ahora();
    h.tap(t->btValidar);
    EXPECT_EQ(audio->playCount("sonido/palabra_fallada.mp3"), 1u);
    EXPECT_EQ(t->labelFallos->getString(), "1");
    EXPECT_EQ(t->fallos, 1);
    EXPECT_EQ(t->casillas.at(4)->getColor(), eng::Color3B(255, 51, 51));
    EXPECT_NE(h.findByImage(t, "rosco_letra_rojo_a.png"), nullptr);
    EXPECT_FALSE(t->juegoActivo);
    EXPECT_FALSE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    EXPECT_EQ(enteroGuardado("fallos"), 1);

    const auto popup = hastaQue([&] { return h.findByImage(t, "pop_up_fallo.png") != nullptr; }, 1);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(*popup - tap, 0.5, 1.5 / 60);
    eng::Sprite* ventana = h.findByImage(t, "pop_up_fallo.png");
    EXPECT_EQ(ventana->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(ventana->getLocalZOrder(), 100);
    eng::Label* texto = h.findByText(ventana, "Has puesto:\nABEJO\nla palabra correcta es:\nABEJA");
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->getPosition(), eng::Vec2(240, 150));
    EXPECT_EQ(texto->getFontSize(), 40);
    EXPECT_EQ(texto->getDimensions(), eng::Size(400, 300));
    captura("tablero_fallo");

    // Taps while it is up do nothing.
    h.tap(t->btPasarPalabra);
    teclear("b");
    const auto vuelve = hastaQue([&] { return t->juegoActivo; }, 4);
    ASSERT_TRUE(vuelve);
    EXPECT_NEAR(*vuelve - tap, 3.0, 1.5 / 60);
    EXPECT_EQ(t->tiempo, 189);  // still while it was up
    EXPECT_EQ(actual(), 1);     // the next word, shown with the resume
    EXPECT_EQ(tecleado(), "     ");
    EXPECT_EQ(h.findAllByImage(t, "pop_up_fallo.png").size(), 1u);
    const auto tic = hastaQue([&] { return t->tiempo == 188; }, 2);
    ASSERT_TRUE(tic);
    EXPECT_NEAR(*tic - *vuelve, 1.0, 1.5 / 60);
    // The popup slides away 2.5 s after it showed, and is gone 1.5 s later.
    ASSERT_TRUE(hastaQue([&] { return h.findByImage(t, "pop_up_fallo.png") == nullptr; }, 3));
    EXPECT_NEAR(ahora() - *popup, 4.0, 2.0 / 60);
    EXPECT_EQ(t->fallos, 1);
}

TEST_F(TableroTest, PassedLettersComeBackOnTheNextLapAndAnsweredOnesNever) {
    tablero();
    teclear("ABE");
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 1);
    EXPECT_EQ(tecleado(), "     ");  // BARCO, empty: typed letters go with the tiles
    for (int k = 1; k < 23; ++k) h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 23);
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 0);  // round the wheel
    EXPECT_TRUE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));

    // Answered letters are skipped: a hit on 0 and a miss on 1 lead to 2; a pass on 23 wraps to 2.
    acertar();
    teclear("XXXXX");
    EXPECT_NEAR(validarYEsperar(), 3.0, 1.5 / 60);
    EXPECT_EQ(actual(), 2);
    while (actual() != 23) h.tap(t->btPasarPalabra);
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 2);

    // With one letter open, passing shows it again with empty tiles.
    for (int k = 2; k < 23; ++k) acertar();
    ASSERT_EQ(actual(), 23);
    teclear("ZOR");
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 23);
    EXPECT_EQ(tecleado(), "     ");
    EXPECT_TRUE(jugadas("toma_rosco").empty());
    acertar();
    ASSERT_EQ(jugadas("toma_rosco").size(), 1u);
    esperarRosco(jugadas("toma_rosco")[0], 23, 1, "toma_rosco");
}

// From a validation until the next word, pass, keys, delete and validate do nothing.
TEST_F(TableroTest, InputBetweenAValidationAndTheNextWordDoesNothing) {
    tablero();
    teclear("ABEJA");
    h.tap(t->btValidar);
    h.tap(t->btPasarPalabra);
    h.tap(t->teclaBorrar);
    teclear("b");
    h.tap(t->btValidar);
    EXPECT_EQ(tecleado(), "ABEJA");
    EXPECT_EQ(t->posLetraActual, 1);
    ASSERT_TRUE(hastaQue([&] { return palabraNueva(); }, 2));
    EXPECT_EQ(actual(), 1);
    EXPECT_EQ(t->aciertos, 1);
    EXPECT_EQ(t->fallos, 0);
    EXPECT_EQ(enteroGuardado("aciertos"), 1);
    teclear("b");
    EXPECT_EQ(tecleado(), "B    ");
}

TEST_F(TableroTest, TimeUpSendsTheResultTwoSecondsLaterAndItsResendsAreTheSavedText) {
    for (bool solo : {false, true}) {
        SCOPED_TRACE(solo);
        const size_t antes = http->count();
        tablero(ROSCO, {"-175", "0", "0", "0"}, solo);
        acertar();
        teclear("XXXXX");
        h.tap(t->btValidar);
        const auto cero = hastaQue([&] { return t->tiempo == 0; }, 10);
        ASSERT_TRUE(cero);
        EXPECT_NE(h.findByImage(t, "time_up.png"), nullptr);
        const char* accion = solo ? "toma_rosco_jugar_solo" : "toma_rosco";
        const auto enviado = hastaQue([&] { return !jugadas(accion).empty(); }, 3);
        ASSERT_TRUE(enviado);
        EXPECT_NEAR(*enviado - *cero, 2.0, 1.5 / 60);
        esperarRosco(jugadas(accion)[0], 1, 1, accion);
        EXPECT_TRUE(t->casillas.empty());
        responderUltima(test::rechazo("error_servidor"));
        ASSERT_EQ(jugadas(accion).size(), 2u);
        EXPECT_EQ(jugadas(accion)[1].body, jugadas(accion)[0].body);
        h.advance(5);
        EXPECT_EQ(http->count(), antes + 2);
        responderUltima(test::partidaAceptada());  // the client sends one request at a time
    }
}

// The last answer and the clock's end close together: one result either way.
TEST_F(TableroTest, AHitAsTheLastAnswerWithTheClockRunningOutSendsOneResult) {
    for (int quedan : {1, 2}) {
        SCOPED_TRACE(quedan);
        const size_t antes = jugadas("toma_rosco").size();
        tablero();
        for (int k = 0; k < 23; ++k) acertar();
        teclear(t->palabraActual);
        const int reloj = t->tiempo;
        ASSERT_TRUE(hastaQue([&] { return t->tiempo != reloj; }, 2));
        t->tiempo = quedan;
        h.tap(t->btValidar);
        h.advance(6);
        ASSERT_EQ(jugadas("toma_rosco").size(), antes + 1);
        esperarRosco(jugadas("toma_rosco")[antes], 24, 0, "toma_rosco");
        // With 1 s left the clock ends first; with 2 s the last answer does, and no time-up follows.
        EXPECT_EQ(h.findByImage(t, "time_up.png") != nullptr, quedan == 1);
        EXPECT_EQ(t->tiempo, 0);
        EXPECT_TRUE(t->casillas.empty());
        EXPECT_FALSE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
        responderUltima(test::partidaAceptada());  // the client sends one request at a time
    }
}

TEST_F(TableroTest, LeavingDuringAMissPauseSendsOneReportAndTheClockStaysStopped) {
    tablero();
    acertar();
    teclear("XXXXX");
    h.tap(t->btValidar);
    ASSERT_TRUE(hastaQue([&] { return h.findByImage(t, "pop_up_fallo.png") != nullptr; }, 1));
    salirYVolver(6);
    EXPECT_TRUE(registrado("Es tablero"));
    EXPECT_FALSE(registrado("Es minijuego"));
    ASSERT_EQ(http->count(), 1u);
    esperarRosco(http->at(0), 1, 1, "toma_rosco");
    EXPECT_TRUE(t->hayPopup);
    h.advance(6);
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(t->tiempo, 0);
    EXPECT_FALSE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
    EXPECT_EQ(h.findByImage(t, "time_up.png"), nullptr);
    EXPECT_TRUE(t->casillas.empty());
    responderUltima(test::partidaAceptada());
    h.advance(6);
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(t->tiempo, 0);
    EXPECT_TRUE(t->roscoTerminado);
}

TEST_F(TableroTest, TheLastAnswerAMissEndsTheRoscoAndTheResumeAfterItGivesNoInputBack) {
    tablero();
    for (int k = 0; k < 23; ++k) acertar();
    teclear("XXXXX");
    const double tap = ahora();
    h.tap(t->btValidar);
    const auto enviado = hastaQue([&] { return !jugadas("toma_rosco").empty(); }, 4);
    ASSERT_TRUE(enviado);
    EXPECT_NEAR(*enviado - tap, 3.0, 1.5 / 60);
    h.step(2);
    EXPECT_FALSE(t->juegoActivo);
    EXPECT_TRUE(t->hayCargando);
    h.advance(5);
    ASSERT_EQ(jugadas("toma_rosco").size(), 1u);
    esperarRosco(jugadas("toma_rosco")[0], 23, 1, "toma_rosco");
    EXPECT_FALSE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
}

// Fewer or more questions than the wheel's 24: no reading out of range; with none the rosco ends at once.
TEST_F(TableroTest, AnyNumberOfQuestionsFitsTheWheel) {
    tablero({});
    ASSERT_EQ(jugadas("toma_rosco").size(), 1u);
    esperarRosco(jugadas("toma_rosco")[0], 0, 0, "toma_rosco");
    EXPECT_TRUE(t->letrasRosco.empty());
    responderUltima(test::partidaAceptada());

    tablero({ROSCO[0], ROSCO[1], ROSCO[2]});
    EXPECT_EQ(t->letrasRosco.size(), 3u);
    h.tap(t->btPasarPalabra);
    h.tap(t->btPasarPalabra);
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 0);
    acertar();
    acertar();
    acertar();
    ASSERT_EQ(jugadas("toma_rosco").size(), 2u);
    esperarRosco(jugadas("toma_rosco")[1], 3, 0, "toma_rosco");
    responderUltima(test::partidaAceptada());

    std::vector<P> treinta = ROSCO;
    for (int i = 0; i < 6; ++i) treinta.push_back({"A", "AMOR"});
    tablero(treinta);
    EXPECT_EQ(t->letrasRosco.size(), 24u);
    EXPECT_EQ(t->datosPartida->palabras.size(), 24u);
    for (int k = 0; k < 24; ++k) h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 0);
    EXPECT_EQ(http->count(), 2u);
}

// The wheel's pictures: A to Z by their lower-case letter, the Spanish letter by itself, any other on a fallback
// picture with the letter drawn on it.
TEST_F(TableroTest, EveryWheelLetterHasAPictureInEachColour) {
    struct Caso {
        const char* letra;
        const char* imagen;  // "": the fallback, with the letter drawn
    };
    const Caso casos[] = {{"A", "rosco_letra_azul_a.png"},
                          {"b", "rosco_letra_azul_b.png"},
                          {"Ch", "rosco_letra_azul_c.png"},
                          {"\xC3\x91", "rosco_letra_azul_\xC3\xB1.png"},
                          {"\xC3\xB1", "rosco_letra_azul_\xC3\xB1.png"},
                          {"\xC3\xA7", ""},
                          {"7", ""},
                          {"", ""}};
    std::vector<P> preguntas;
    for (const Caso& c : casos) {
        EXPECT_EQ(PantallaTablero::imagenLetra("azul", c.letra), c.imagen) << c.letra;
        preguntas.push_back({c.letra, "SOL"});
    }
    for (const char* color : {"azul", "verde", "rojo"}) {
        for (char l = 'a'; l <= 'z'; ++l)
            EXPECT_TRUE(eng::FileUtils::isFileExist(fmt::format("rosco_letra_{}_{}.png", color, l)));
        EXPECT_TRUE(eng::FileUtils::isFileExist(fmt::format("rosco_letra_{}_\xC3\xB1.png", color)));
        EXPECT_TRUE(eng::FileUtils::isFileExist(fmt::format("rosco_letra_{}.png", color)));
    }

    tablero(preguntas);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].letra);
        eng::Sprite* letra = t->letrasRosco.at(i);
        auto* dibujada = dynamic_cast<eng::Label*>(letra->getChildByTag(PantallaTablero::TAG_LETRA_DIBUJADA));
        if (*casos[i].imagen) {
            EXPECT_EQ(letra->imageName(), casos[i].imagen);
            EXPECT_EQ(dibujada, nullptr);
        } else {
            EXPECT_EQ(letra->imageName(), "rosco_letra_azul.png");
            ASSERT_NE(dibujada, nullptr);
            EXPECT_EQ(dibujada->getString(), casos[i].letra);
        }
        EXPECT_GT(letra->getContentSize().width, 0);
    }
    captura("tablero_letras");
    // The marker follows: a fallback letter's drawing goes when a letter with its own picture comes.
    while (actual() != 5) h.tap(t->btPasarPalabra);
    EXPECT_NE(t->marcaLetraActual->getChildByTag(PantallaTablero::TAG_LETRA_DIBUJADA), nullptr);
    h.tap(t->btPasarPalabra);
    h.tap(t->btPasarPalabra);
    h.tap(t->btPasarPalabra);
    EXPECT_EQ(actual(), 0);
    EXPECT_EQ(t->marcaLetraActual->getChildByTag(PantallaTablero::TAG_LETRA_DIBUJADA), nullptr);
    EXPECT_EQ(t->marcaLetraActual->imageName(), "rosco_letra_azul_a.png");
    // A miss on a fallback letter puts the red fallback over it.
    while (actual() != 6) h.tap(t->btPasarPalabra);
    teclear("SAL");
    validarYEsperar();
    EXPECT_NE(h.findByImage(t, "rosco_letra_rojo.png"), nullptr);
}

TEST_F(TableroTest, TheHintComparesTheWordsFirstWholeLetterWithTheQuestionsLetter) {
    tablero({{"\xC3\x91",
              "\xC3\x91"
              "ANDU"},
             {"\xC3\x91",
              "CA\xC3\x91"
              "A",
              0},
             {"X", "TAXI", 0},
             {"A", "ABEJA"},
             {"a", "ABEJA"}});
    const char* pistas[] = {
        "Empieza por \xC3\x91:", "Contiene la \xC3\x91:", "Contiene la X:", "Empieza por A:", "Contiene la a:"};
    for (const char* pista : pistas) {
        EXPECT_EQ(t->labelEmpiezaPor->getString(), pista);
        h.tap(t->btPasarPalabra);
    }
    // A word with a letter the keyboard cannot type (two bytes, two tiles) is never hit.
    EXPECT_EQ(t->casillas.size(), 6u);
    teclear("NNANDU");
    EXPECT_NEAR(validarYEsperar(), 3.0, 1.5 / 60);
    EXPECT_EQ(t->fallos, 1);
}

TEST_F(TableroTest, TheBackKeyDuringPlayDoesNothing) {
    tablero();
    h.pressBack();
    h.step();
    EXPECT_TRUE(registrado("ATRAS"));
    EXPECT_EQ(h.scene()->getChildByTag(TAG_PANTALLA), t);
    EXPECT_TRUE(t->isScheduled(MiniJuego_0_BASE::CLAVE_BAJAR_TIEMPO));
}

}  // namespace
