// A guest against the real server through the screens: the entry screen's guest row, then every round of a
// random match against a robot, each opened on the record the server sent, played with its own taps and keys,
// and its play reaching the server, until the match has its result.
#include <string>

#include "core/BDLocal.h"
#include "core/Pantallas.h"
#include "match/MiniJuego_0_BASE.h"
#include "match/PantallaTablero.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

class PartidaTest : public test::ServidorReal {
protected:
    // Taps the keys of the word's letters a to z (other bytes have no key).
    void teclear(MiniJuego_0_BASE* r, const std::string& palabra) {
        for (char c : palabra) {
            const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (l >= 'a' && l <= 'z') h.tap(r->teclas[static_cast<size_t>(l - 'a')]);
        }
    }

    // The minigame of the record's round, played to its end: the hangman's first word solved through its keys,
    // every other game left to its clock. Its play reaches the server and the end popup leads to the match
    // screen.
    void jugarMinijuego(DatosPartida* datos) {
        const int ronda = datos->ronda;
        const int tipo = std::stoi(datos->minijuegos.at(static_cast<size_t>(ronda - 1)));
        SCOPED_TRACE("round " + std::to_string(ronda) + ", minigame " + std::to_string(tipo));
        ASSERT_NE(abrirEscena(Pantallas::minijuego(tipo, datos)), nullptr);
        auto* r = pantalla<MiniJuego_0_BASE>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(hastaQue([&] { return r->juegoActivo; }, 10));
        captura("e2e_minijuego_" + std::to_string(tipo));
        if (tipo == 1) {
            teclear(r, r->palabraCorrecta);
            EXPECT_EQ(r->puntos, 2);
        }
        const std::string idPartida = datos->idPartida;
        ASSERT_TRUE(hastaQue([&] { return r->hayPopup && r->ventanaAlerta; }, 100)) << "no end of round";
        asentarPopup(r);
        captura("e2e_minijuego_" + std::to_string(tipo) + "_fin");
        const srv::Match m = enServidor(idPartida);
        EXPECT_EQ(m.seconds[0][ronda - 1], r->puntos) << "the server has the round's seconds";
        EXPECT_EQ(BDLocal::getStringForKey(idPartida), "") << "the saved play is done";
        h.tap(h.findByImage(r->ventanaAlerta, "bt_verde.png"));
        EXPECT_TRUE(registrado("Pantallas: sin construir PantallaPartida"));
    }

    // The rosco of the record: the first word answered right, the second wrong, then the clock runs out. The
    // result reaches the server and the results panel shows it.
    void jugarRosco(DatosPartida* datos) {
        ASSERT_NE(abrirEscena(Pantallas::tablero(datos, false)), nullptr);
        auto* t = pantalla<PantallaTablero>();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(hastaQue([&] { return t->juegoActivo; }, 10));
        captura("e2e_rosco");
        teclear(t, t->palabraActual);
        h.tap(t->btValidar);
        ASSERT_TRUE(hastaQue([&] { return t->aciertos == 1; }, 5));
        const std::string idPartida = datos->idPartida;
        ASSERT_TRUE(hastaQue([&] { return t->roscoTerminado; }, 400)) << "the rosco never ended";
        EXPECT_NE(h.findByText(t, "RESULTADOS"), nullptr);
        captura("e2e_rosco_fin");
        const srv::Match m = enServidor(idPartida);
        EXPECT_EQ(m.hits[0], t->aciertos);
        EXPECT_EQ(m.misses[0], t->fallos);
        EXPECT_EQ(BDLocal::getStringForKey(idPartida), "");
    }
};

TEST_F(PartidaTest, AGuestSignsInThroughTheEntryScreen) {
    ASSERT_TRUE(entrarComoInvitado());
    captura("e2e_entrada_invitado");
    EXPECT_FALSE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN).empty());
    EXPECT_FALSE(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).empty());
    EXPECT_FALSE(test::enviar<Partidas>(test::pedirListas())->error) << "the stored token is the server's";
}

TEST_F(PartidaTest, AGuestPlaysEveryRoundOfARandomMatchToItsResult) {
    ASSERT_TRUE(entrarComoInvitado());
    const std::string idPartida = partidaAleatoria();
    ASSERT_FALSE(idPartida.empty());
    int rondasJugadas = 0;
    bool rosco = false;
    for (int paso = 0; paso < 20 && !HasFatalFailure(); ++paso) {
        moverRobots();
        auto datos = leerPartida(idPartida);
        ASSERT_TRUE(datos);
        if (datos->ganador != -1) break;
        if (datos->tuturno != 1) continue;
        if (datos->ronda <= 4) {
            jugarMinijuego(datos.get());
            ++rondasJugadas;
        } else {
            jugarRosco(datos.get());
            rosco = true;
        }
    }
    EXPECT_EQ(rondasJugadas, 4);
    EXPECT_TRUE(rosco);
    moverRobots();
    auto final = leerPartida(idPartida);
    ASSERT_TRUE(final);
    EXPECT_NE(final->ganador, -1) << "the match has its result";
}

}  // namespace
