// A whole match played headless from the match screen: the four minigame rounds, each after its tutorial and
// reported with its seconds, the rosco after its tutorial with every letter answered, and the result, against
// scripted server replies that carry the match on from play to play.
#include <string>
#include <vector>

#include "match/MiniJuego_1_ahorcado.h"
#include "match/PantallaTablero.h"
#include "tests/match/PartidaTest.h"

namespace {

using test::PARTIDA;

const std::vector<std::string> MINIJUEGOS = {"1", "5", "3", "6"};
const char* const ROSCO[] = {"ABEJA", "BARCO",  "CASA", "DEDO", "ELEFANTE", "FOCA", "GATO", "HIELO",
                             "ISLA",  "JIRAFA", "KILO", "LUNA", "MESA",     "NUBE", "OSO",  "PERRO",
                             "QUESO", "RATON",  "SOL",  "TREN", "UVA",      "VACA", "TAXI", "ZORRO"};

std::string lista(const std::vector<std::string>& textos) {
    std::string s;
    for (const std::string& t : textos) s += (s.empty() ? "\"" : ",\"") + t + "\"";
    return "[" + s + "]";
}

// The match as the server sends it after each play: the round to play next, my seconds so far, and every
// round's questions.
std::string partida(int ronda, const std::vector<std::string>& segundos1, int estado = 1, int ganador = -1,
                    int aciertos = -1) {
    std::string rosco;
    for (const char* palabra : ROSCO) {
        const std::string letra = std::string(palabra) == "TAXI" ? "X" : std::string(1, palabra[0]);
        rosco += std::string(rosco.empty() ? "" : ",") + R"({"id":"1","letra":")" + letra +
                 R"(","definicion":"Definicion de )" + palabra + R"(","palabra":")" + palabra +
                 R"(","empieza":")" + (letra == "X" ? "0" : "1") + "\"}";
    }
    return test::conPartida(
        std::string(R"("idPartida":")") + PARTIDA + R"(","estado":")" + std::to_string(estado) +
        R"(","ganador":)" + std::to_string(ganador) + R"(,"tuturno":1,"ronda":)" + std::to_string(ronda) +
        R"(,"idContrincante":"977","nombreContrincante":"Begoña","jugador2":{},"segundos1":)" + lista(segundos1) +
        R"(,"segundos2":["4","6","8","10"],"minijuegos":)" + lista(MINIJUEGOS) + R"(,"aciertos":")" +
        std::to_string(aciertos) + R"(","fallos":"0","aciertosCon":"15","fallosCon":"9",)" +
        R"("juego1":{"tema":"Frutas","palabras":["pera","kiwi","mango"]},)" +
        R"("juego3":{"tema":"Une","palabras":["casa","perro","gato","mesa","sol","luna","tren","nube"]},)" +
        R"("juego5":[{"palabra":"rapido","sinonimo":"veloz"},{"palabra":"feliz","sinonimo":"contento"}],)" +
        R"("juego6":[{"id":"8","letra":"","definicion":"Mueble","palabra":"silla","empieza":"0"}],)" +
        R"("rosco":[)" + rosco + "]");
}

class PartidaCompletaTest : public test::PartidaTest {
protected:
    // The match screen of this match, ready for taps (an ad it asked for shown and closed).
    PantallaPartida* enPartida() {
        hastaQue([&] {
            auto* p = test::partidaAbierta(PARTIDA);
            return p && p->dejamosPulsarPartida && !p->hayCargando;
        });
        return test::partidaAbierta(PARTIDA);
    }
    // Taps play on the match screen, then the tutorial's accept button: the round (or board) that opens.
    MiniJuego_0_BASE* jugar() {
        PantallaPartida* p = enPartida();
        EXPECT_NE(p, nullptr);
        if (!p || !p->btJugar) return nullptr;
        h.tap(p->btJugar);
        EXPECT_TRUE(p->hayPopup) << "no tutorial";
        asentarPopup(p);
        h.tap(h.findByImage(p->ventanaAlerta, "bt_verde.png"));
        // The match screen is built on the rounds' base too: the round is the one in a round's scene.
        if (!hastaQue([&] { return h.scene()->getTag() == TAG_ESCENA_JUEGO; }, 1)) return nullptr;
        return test::Harness::findType<MiniJuego_0_BASE>(h.scene());
    }
};

TEST_F(PartidaCompletaTest, AWholeMatchIsPlayedFromTheMatchScreenThroughTheFourRoundsAndTheRoscoToTheResult) {
    // The full-screen ads the cadence asks for on the way are shown and closed.
    java->answer("mostrarPublicidadCompleta", "resetearPubliCompleta");
    rapidjson::Document d;
    d.Parse(partida(1, {"0", "0", "0", "0"}).c_str());
    abrirPartida(eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(d)));
    captura("partida_completa_inicio");

    std::vector<std::string> segundos = {"0", "0", "0", "0"};
    for (int ronda = 1; ronda <= 4; ++ronda) {
        SCOPED_TRACE("round " + std::to_string(ronda));
        MiniJuego_0_BASE* r = jugar();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->numJuego, std::stoi(MINIJUEGOS[static_cast<size_t>(ronda - 1)]));
        if (auto* ahorcado = dynamic_cast<MiniJuego_1_ahorcado*>(r)) {
            // The first word solved letter by letter: 2 seconds.
            ASSERT_TRUE(hastaQue([&] { return ahorcado->juegoActivo; }, 5));
            for (char c : std::string("pera")) h.tap(ahorcado->teclas[static_cast<size_t>(c - 'a')]);
            EXPECT_EQ(ahorcado->puntos, 2);
        }
        // The round runs to its end and reports its seconds.
        ASSERT_TRUE(hastaQue([&] { return peticiones("toma_jugada").size() == static_cast<size_t>(ronda); }, 100));
        const auto jugada = peticiones("toma_jugada").back();
        EXPECT_EQ(test::texto(jugada, "idPartida"), PARTIDA);
        EXPECT_EQ(test::entero(jugada, "ronda"), ronda);
        segundos[static_cast<size_t>(ronda - 1)] = std::to_string(test::entero(jugada, "segundos"));
        responderUltima(partida(ronda + 1, segundos));
        // The end popup's button leads back to the match screen, with the next round to play.
        ASSERT_TRUE(r->hayPopup);
        asentarPopup(r);
        h.tap(h.findByImage(r->ventanaAlerta, "bt_verde.png"));
        PantallaPartida* p = enPartida();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->datosPartida->ronda, ronda + 1);
        EXPECT_EQ(JugadaGuardada::leer(PARTIDA), "");
    }
    EXPECT_EQ(segundos[0], "2");

    // The rosco, with the seconds won on its clock, every letter answered right.
    PantallaPartida* p = enPartida();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->btJugar->imageName(), "bt_jugar_rosco_01.png");
    captura("partida_completa_rosco");
    auto* tablero = dynamic_cast<PantallaTablero*>(jugar());
    ASSERT_NE(tablero, nullptr);
    EXPECT_FALSE(tablero->jugarSolo);
    for (int letra = 0; letra < PantallaTablero::NUM_LETRAS_ROSCO; ++letra) {
        ASSERT_TRUE(hastaQue([&] { return tablero->juegoActivo && !tablero->casillas.empty(); }, 5)) << letra;
        const std::string palabra = tablero->palabraActual;
        for (char c : palabra) {
            const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            h.tap(tablero->teclas[static_cast<size_t>(l - 'a')]);
        }
        h.tap(tablero->btValidar);
        if (letra + 1 < PantallaTablero::NUM_LETRAS_ROSCO) {
            ASSERT_TRUE(hastaQue([&] { return tablero->palabraActual != palabra; }, 5)) << letra;
        }
    }
    ASSERT_TRUE(hastaQue([&] { return peticiones("toma_rosco").size() == 1; }, 5));
    EXPECT_EQ(test::entero(peticiones("toma_rosco")[0], "aciertos"), 24);
    EXPECT_EQ(test::entero(peticiones("toma_rosco")[0], "fallos"), 0);
    responderUltima(partida(5, segundos, 2, test::ID_JUGADOR, 24));

    // The board's results, then back to the match screen: the result.
    ASSERT_TRUE(hastaQue([&] { return tablero->roscoTerminado; }, 5));
    h.advance(0.5);
    h.tap(eng::Vec2(135, 40));
    p = enPartida();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->datosPartida->estado, 2);
    EXPECT_NE(h.findByImage(p, "alerta_ganar_partida.jpg"), nullptr);
    EXPECT_NE(h.findByText(p, "Aciertos: 24"), nullptr);
    EXPECT_NE(h.findByText(p, T("revancha")), nullptr);
    EXPECT_FALSE(p->hayPopup);
    EXPECT_EQ(JugadaGuardada::leer(PARTIDA), "");
    // Nothing missing from the pack on the way (a picture found as a file after no sheet had it is not missing).
    for (const std::string& linea : faltanEnElPaquete())
        if (linea.find("no exite la imagen") == std::string::npos) ADD_FAILURE() << linea;
    captura("partida_completa_resultado");
}

}  // namespace
