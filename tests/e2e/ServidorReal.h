// The screen fixture against the real local server: the server runs in the test's process on a free loopback
// port (robots without delay, moved by the test), the game is pointed at it by the runner's own configuration
// (endpoints, the server's certificate as the CA bundle, the desktop Java layer), and the transport is libcurl's,
// waited on, so that every reply lands in the frame after its request whatever the wall clock does.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/DatosPartida.h"
#include "lobby/PantallaPrincipal.h"
#include "lobby/PantallaTerminadas.h"
#include "match/MiniJuego_0_BASE.h"
#include "match/PantallaPartida.h"
#include "match/PantallaTablero.h"
#include "engine/base/RefPtr.h"
#include "server/Server.h"
#include "tests/support/PantallaTest.h"

namespace test {

class ServidorReal : public PantallaTest {
protected:
    ServidorReal();
    ~ServidorReal() override;
    void SetUp() override;
    // The game sent no member the server does not know.
    void TearDown() override;

    // The entry screen opened and its guest row tapped: true once the guest is stored and the main screen
    // shows the lists the server sent.
    bool entrarComoInvitado();
    // The main screen once it runs with its lists in and takes taps (null when it did not come within 5 s).
    PantallaPrincipal* principalConListas();
    // The row of that match in a list of matches on show (null when none), and a tap on it.
    static eng::Button* filaDe(const eng::ListView* lista, const std::string& idPartida);
    void tocarFila(eng::ListView* lista, eng::Button* fila);
    // A random match asked for through the main screen's new-match menu and taken by a robot; its id (empty
    // when none came). Ends on the main screen, its lists refreshed.
    std::string partidaAleatoria();
    // From the main screen through the options menu to the finished matches, once the row of that match is on
    // show (null when it did not come within 5 s); the options menu and the list are captured.
    PantallaTerminadas* terminadasCon(const std::string& idPartida);
    // The ids of the matches on the player's turn on show.
    static std::set<std::string> idsMiTurno(const PantallaPrincipal* p);
    // The match record as the match screen reads it ("info_partida"); null when refused.
    eng::RefPtr<DatosPartida> leerPartida(const std::string& idPartida);
    // The match as the server keeps it.
    srv::Match enServidor(const std::string& idPartida);
    // The robots do what is due now.
    void moverRobots();
    // The screen layer of the running scene when it is a P.
    template <class P>
    P* pantalla() const {
        return h.scene() ? Harness::findType<P>(h.scene()) : nullptr;
    }
    static bool registrado(const std::string& linea);

    // Rounds on the server's record, through their own taps and keys.
    // Taps the keys of the word's letters a to z (other bytes have no key).
    void teclear(MiniJuego_0_BASE* r, const std::string& palabra);
    // The minigame of the record's round opened through its road, past its countdown.
    MiniJuego_0_BASE* abrirMinijuego(DatosPartida* datos);
    // The hangman's word solved through its keys; any other game is left to its clock.
    void jugar(MiniJuego_0_BASE* r);
    // The round's end popup, once its reply came: the server has the round's seconds, the saved play is done,
    // and the popup's button takes the road to the match screen.
    void terminarMinijuego(MiniJuego_0_BASE* r, const std::string& idPartida, int ronda);
    // The rosco of the record opened through its road, the first word answered right through the keys.
    PantallaTablero* abrirRosco(DatosPartida* datos);
    // The rosco until its results panel: the server has its hits and misses, the saved play is done.
    void terminarRosco(PantallaTablero* t, const std::string& idPartida);
    // The match screen built from the server's record and taking taps (null when it did not come within 5 s).
    PantallaPartida* partidaConDatos();
    // The round running now (a minigame or the board; never the match screen, which shares their base).
    MiniJuego_0_BASE* rondaEnCurso() const;
    // From the match screen on: its play button (the tutorial closed when one shows), the round played, back on
    // the match screen; the robot's turns waited out with the refresh button; until the match has its result.
    // The match screen then, in its final view.
    PantallaPartida* jugarDesdePartida();
    // Plays the player's turns (and lets the robot play its own) until the record is at `ronda` with the
    // player to move, or the match has a result; the record then.
    eng::RefPtr<DatosPartida> jugarHasta(const std::string& idPartida, int ronda);

    // How many requests of that action the game has sent.
    int enviadas(const std::string& accion) const;
    // How many replies refused a request with this message.
    int rechazadasCon(const std::string& mensaje) const;
    // The last token the server gave: a sign-in's "token" or a renewal's "newToken".
    std::string ultimoToken() const;

    std::unique_ptr<srv::GameServer> servidor;

private:
    class RedEsperada;
    std::shared_ptr<RedEsperada> red_;
};

}  // namespace test
