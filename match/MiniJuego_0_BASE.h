// MiniJuego_0_BASE: the base of the timed rounds (the six minigames and the rosco board). It gives a round its
// tagged scene, the score and clock labels, the optional on-screen keyboard, the 3-2-1 overlay, the one-second
// clock with its 10-second warning and its time-up, the back key of a round, the answer tiles, and the reporting
// of the round: the saved play, the play sent at the end, the end-of-round popup, the rosco results panel and the
// report of a round left in the background.
//
// How a minigame is built on it (MiniJuego_N_x : MiniJuego_0_BASE):
//   static eng::Scene* createScene(DatosPartida* d) { return escenaDeRonda<MiniJuego_N_x>(d); }
//   static MiniJuego_N_x* create(DatosPartida* d) { return eng::makeAutoreleased<MiniJuego_N_x>(d); }
//   bool init(DatosPartida* d) { if (!initRonda(d)) return false; ponerDatosPartida(); return true; }
//   void ponerDatosPartida() {   // the game's own set-up
//       backgrounds; MiniJuego_0_BASE::ponerDatosPartida(conTeclado, conBorrar, desplazamientoY);
//       labelPuntos / labelTiempo positions; numJuego = N; tiempo where it is not 30; juegoActivo = false;
//       own nodes and listeners; arrancarRonda([this] { empezarJuego(this); });
//   }
//   void empezarJuego(eng::Node*) { programarTiempo(); first word; juegoActivo = true; }
//   on each success: puntos += 2; Sonidos::sonarPuntos(); guardarDatosTrampas(); ponerPuntos();
//   an early end: mandarJugada(this). Time-up sends by itself.
//   (`using MiniJuego_0_BASE::ponerDatosPartida;` keeps the base form visible beside the game's own.)
// The rosco board: the base set-up with (true, true, 75), numJuego = -1, no 3-2-1; guardarDatosTrampasTablero()
// at set-up and after each answer; pausarTiempo()/reanudarTiempo() around its wrong-answer popup; all 24
// answered: pararTiempo(), then mostramosDatosFinalRosco(this). Its onCancel forwards to this one, and the
// resume rule's board branch calls mandarDatosTrampasTablero().
// Where the code lives: MiniJuego_0_BASE.cpp (set-up, keyboard, clock, back key, tiles) and
// MiniJuego_0_BASE_Jugada.cpp (saved play, sends, replies, end popup, results panel, leaving a round).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/DatosPartida.h"
#include "core/Etiquetas.h"
#include "core/PublicidadAdmob.h"
#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "match/Casilla.h"

class MiniJuego_0_BASE : public Alertas {
public:
    // Seconds of a round unless the game sets its own, and the second at which the warning pulse starts.
    static constexpr int TIEMPO_RONDA = 30;
    static constexpr int TIEMPO_AVISO = 10;
    // The clock's timer on the round's layer.
    static constexpr const char* CLAVE_BAJAR_TIEMPO = "bajarTiempo";
    // Z orders on the round's layer: the keyboard and the 3-2-1 overlay, the time-up picture.
    static constexpr int Z_TECLADO = 100;
    static constexpr int Z_TIME_UP = 10;
    // Where the keyboard goes at time-up and at the end of the rosco.
    static constexpr float Y_FUERA_TECLADO = -1000;
    // `accion` while the cheat notice is up.
    static constexpr const char* ACCION_TRAMPAS = "TRAMPAS";

    // The scene of a round: tagged TAG_ESCENA_JUEGO, the ad banner taken down, the layer made by `create(args)`
    // (left out when its set-up fails).
    template <class Ronda, class... Args>
    static eng::Scene* escenaDeRonda(Args&&... args) {
        return escenaDeRondaEn<Ronda>(eng::Scene::create(), std::forward<Args>(args)...);
    }
    // The same in a scene of the caller's (the board's is physics-enabled).
    template <class Ronda, class... Args>
    static eng::Scene* escenaDeRondaEn(eng::Scene* escena, Args&&... args) {
        escena->setTag(TAG_ESCENA_JUEGO);
        PublicidadAdmob::quitarPublicidadBanner();
        if (Ronda* capa = eng::makeAutoreleased<Ronda>(std::forward<Args>(args)...)) escena->addChild(capa);
        return escena;
    }

    MiniJuego_0_BASE();
    ~MiniJuego_0_BASE() override;

    // ---- popup hooks: the cheat notice closed goes to the match screen, the last reply alert to the main
    // screen. Rounds that override onCancel forward to this one; the other two do nothing.
    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // ---- virtual operations, in slot order

    // Common set-up, once per round from the game's own: fields to their start values, labelPuntos ("0", bold
    // 44) and labelTiempo ("30", bold 30; arrancarRonda shows the game's own time) added to the layer (the game
    // places them), and the keyboard.
    virtual void ponerDatosPartida(bool conTeclado, bool conBorrar, int desplazamientoY);
    // The clock tick, once a second while scheduled: 10 starts the warning pulse, below 1 is time-up.
    virtual void bajarTiempo(float dt);
    // Stops the clock for good (tiempo 0, input off); no later reanudarTiempo restarts it.
    virtual void pararTiempo();
    // Stops the clock keeping the seconds left (input off).
    virtual void pausarTiempo();
    // Input on and the clock running again, unless all 24 rosco letters are answered or pararTiempo ran.
    virtual void reanudarTiempo(eng::Node* node);
    // End of the rosco: the board cleared and its result sent. Once per round (see mandarJugada).
    virtual void mostramosDatosFinalRosco(eng::Node* node);
    // A key of the on-screen keyboard; the base does nothing with it.
    virtual void ponerLetra(char letra);
    // The first tile of `casillas` with estado 0; null when none.
    virtual Casilla* obtenerHuecoLibre();
    // The last tile of `casillas` with estado 1; null when none.
    virtual Casilla* obtenerUltimoHuecoOcupado();
    // Whether some tile of `casillas` has estado 1.
    virtual bool hayLetraPuesta();
    // Empties the tile (estado 0, letra ' ', its children gone) or, given null, every tile with estado 1.
    virtual void limpiarLetrasUsuario(Casilla* casilla);
    // Takes every tile of `casillas` (and its children) off the layer and empties the list.
    virtual void eliminarCasillas();
    // Takes every tile of `casillas` and the label of its letter (labelLetra, wherever it stands) off the layer
    // and empties the list.
    void eliminarCasillasYLetras();
    // x of the first of a word's tiles, 46 apart, by its length in bytes (3 to 10; 0 for any other length).
    virtual int damePosInicialCasilla(const std::string& palabra);
    // The same by a number of tiles (a word laid out one tile per whole letter).
    static int posInicialCasilla(size_t numCasillas);
    // The 3-2-1 overlay: dark for 1 s, then it slides away and goes.
    virtual void poner321GO();

    // ---- round set-up helpers for the games

    // The common part of a game's init(datos): the screen tag, tamVisible, the round's back key, the match
    // held. False without a match. The game then runs its own ponerDatosPartida.
    bool initRonda(DatosPartida* datos);
    // The end of a minigame's set-up: the clock label shows the round's time, the saved play with 0 points, the
    // 3-2-1 overlay, and `empezarJuego` 1 s later (when the overlay starts to slide away).
    void arrancarRonda(std::function<void()> empezarJuego);
    // Schedules bajarTiempo every second (the start of play); nothing once pararTiempo has run.
    void programarTiempo();
    // labelPuntos shows puntos, labelTiempo tiempo ("%d").
    void ponerPuntos();
    void ponerTiempo();
    // True when all 24 entries of estadoLetras are non-zero.
    bool todasCompletadas() const;

    // ---- reporting a round

    // The saved play of a minigame with the current puntos ("toma_jugada"); after every change of the score.
    void guardarDatosTrampas();
    // The saved play of the rosco with the current aciertos and fallos ("toma_rosco", a solo rosco too).
    void guardarDatosTrampasTablero();
    // Sends the minigame's score (the clock stops, the loading overlay shows). A round is reported once: the
    // first of the game's own end, time-up and the report of a round left wins; later calls do nothing.
    void mandarJugada(eng::Node* node);
    // Sends the rosco result ("toma_rosco_jugar_solo" when jugarSolo). Once per round, as mandarJugada.
    void mandarRosco();
    void recibirMandarJugada(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirMandarRosco(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirDatosTrampas(eng::HttpClient* client, eng::HttpResponse* response);
    // The end-of-round popup; its button (and the back key) opens the match screen.
    void mostrarAlertaMiniJuegoTerminado();
    // The round was left for more than 5 s (the resume rule): the saved play of this match is sent and the
    // cheat notice shown. The minigame form and the board form.
    void mandarDatosTrampas();
    void mandarDatosTrampasTablero();

    // ---- fields, in this order

    // Keyboard keys 'a' to 'z' by alphabetical index, and the delete key; null without a keyboard.
    std::array<eng::Sprite*, 26> teclas{};
    eng::Sprite* teclaBorrar = nullptr;
    // The hint label of the rosco results panel.
    eng::Label* labelPulsaLetras = nullptr;
    bool jugarSolo = false;
    // The round accepts input (taps, keys).
    bool juegoActivo = false;
    std::string palabraCorrecta;
    std::string palabraActual;
    // "TRAMPAS" while the cheat notice is up, else empty.
    std::string accion;
    // The match, held by the round; replaced by an accepted reply.
    eng::RefPtr<DatosPartida> datosPartida;
    // 1 to 6 the minigame; -1 the rosco board.
    int numJuego = 0;
    eng::Sprite* btPasar = nullptr;
    eng::Sprite* btValidar = nullptr;
    eng::Sprite* btPasarPalabra = nullptr;
    eng::Size tamVisible;
    // Resends of the current play report.
    int reintentos = 0;
    // The answer tiles of the current word, held by the list.
    eng::RefVector<Casilla> casillas;
    // Rosco letters: 0 unanswered, 1 hit, 2 miss.
    std::array<int, 24> estadoLetras{};
    int tiempo = TIEMPO_RONDA;
    eng::Label* labelTiempo = nullptr;
    int vidas = 0;
    int numPalabra = 0;
    eng::Label* labelPuntos = nullptr;
    int puntos = 0;
    int aciertos = 0;
    int fallos = 0;
    eng::Label* labelEmpiezaPor = nullptr;
    eng::Label* labelDefinicion = nullptr;
    eng::Label* labelPalabra = nullptr;
    eng::Sprite* marcaLetraActual = nullptr;
    // A finger is down (sliding letters, join-the-halves).
    bool tocando = false;
    // The rosco result was accepted: the board is in review.
    bool roscoTerminado = false;
    eng::Layer* capaTeclado = nullptr;

protected:
    // The warning pulse of the clock, the hint of the rosco results and the lit validate button: 14 times two
    // pulses to `escala`.
    static eng::Action* pulso(float escala);

private:
    using Respuesta = void (MiniJuego_0_BASE::*)(eng::HttpClient*, eng::HttpResponse*);

    // The round's back key (its own rule: a round in play cannot be left).
    void teclaAtrasRonda();
    void crearTeclado(bool conBorrar, int desplazamientoY);
    // The clock reached 0: keyboard away, the sound, the picture, and the report 2 s later.
    void tiempoAgotado();
    // The report of this round starts now: true the first time only.
    bool empezarReporte();
    const std::string& idPartidaActual() const;
    int idUsuario() const;
    // Posts a play text (or the saved one again) to one of the reply handlers, bound weakly to the round.
    eng::HttpRequest::Callback respuesta(Respuesta manejador);
    void enviarJugada();
    // The first send of a play text: loading overlay, resends counted from 0, the text saved and posted.
    void enviarReporte(const std::string& texto, Respuesta manejador);
    void enviarRosco();
    // The board cleared, then its result sent.
    void terminarRosco();
    // Keyboard, tiles and their letters, the board's buttons and labels: gone at the end of the rosco.
    void limpiarTablero();
    // A refused play reply: the main screen for "error_info_partida", else the saved play again while below
    // the limit, else the reply alert, whose closing leads to the main screen.
    void falloJugada(const std::string& mensaje, Respuesta manejador);
    // The saved play of the current match, as the report of a left round reads it (the log names the match).
    std::string jugadaAlSalir() const;
    // The report of a left round starts: false when the round was reported already; the round's pending
    // delayed steps stop.
    bool reportarAlSalir();
    // The saved play goes again as it was saved, with the session of the moment; the clock stops.
    void enviarJugadaAlSalir(Respuesta manejador);
    // Hides the loading overlay and reads a play reply: the match it carries when accepted; null after a
    // refusal, which falloJugada has handled.
    eng::RefPtr<DatosPartida> leerRespuestaJugada(eng::HttpResponse* response, Respuesta manejador);
    // The match of an accepted play reply becomes the round's, and the saved play is cleared.
    void jugadaAceptada(const eng::RefPtr<DatosPartida>& nueva);
    void resultadosRosco();
    // The end-of-round popup's way on: popup gone, the match screen.
    void salirFinRonda();

    // pararTiempo ran: the clock stays stopped.
    bool tiempoParado_ = false;
    // The play of this round is being (or has been) reported.
    bool reportada_ = false;
    // The match id the last play text was saved and sent under.
    std::string idJugada_;
    // The end-of-round popup is up.
    bool finRondaArriba_ = false;
    // The reply alert after the last resend is up (or was dropped): closing it leads to the main screen.
    bool alertaFinal_ = false;
};
