// PantallaPartida: the screen of one match, between the lobby and the rounds. Both players, the seconds each won
// in the four minigame rounds and the totals, the state of the match and whose turn it is, the final result;
// from it the next round (after its tutorial), the rosco, a rematch, the reminder bell, adding the opponent as a
// friend, the chat, sharing a screenshot and the sound switch. A round's saved play still pending is sent before
// anything else is shown. Opened with a match record or, from a push notification, with a match id.
//
// Where the code lives: PantallaPartida.cpp (entries, build, saved play, reload, ad cadence, back) and
// PantallaPartida_Acciones.cpp (the buttons, the popup close hooks and their requests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Partidas.h"
#include "match/MiniJuego_0_BASE.h"

class PantallaPartida : public MiniJuego_0_BASE {
public:
    // Resends of this screen's two reply handlers together, for its whole life.
    static constexpr int MAX_REINTENTOS = 21;
    // Seconds that taps stay off after a full-screen ad is asked for.
    static constexpr float PAUSA_PUBLICIDAD = 1.0f;
    // Tags of the open popup (`accion`).
    static constexpr const char* ACCION_TUTORIAL_ROSCO = "TUTORIAL_ROSCO";
    static constexpr const char* ACCION_REVANCHA = "PARTIDA_REVANCHA";
    static constexpr const char* ACCION_NUEVA = "PARTIDA_NUEVA";

    // Each raises the full-screen ad counter, then makes a physics-enabled scene with the screen; null for a
    // null record.
    static eng::Scene* createScene(DatosPartida* datos, bool venimosTablero);
    static eng::Scene* createScene(const std::string& idPartida);
    static PantallaPartida* create(DatosPartida* datos, bool venimosTablero);
    static PantallaPartida* create(const std::string& idPartida);
    // The record entry (built at once) and the id entry (empty under the loading overlay until "info_partida"
    // is answered).
    virtual bool init(DatosPartida* datos, bool venimosTablero);
    virtual bool init(const std::string& idPartida);
    std::string typeName() const override { return "PantallaPartida"; }

    // Builds the screen from datosPartida: the reduced view while a saved play of this match is pending,
    // otherwise everything, by the match state.
    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida(bool venimosTablero);
    // The final-result view: the result picture, the players moved down, hits and misses of the rosco.
    void mostrarFinalEstado2();

    // Reply handlers: "info_partida", the resent saved play, "rosco_visto_acabar_partida".
    void recibirDatosPartida(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirDatosTrampas(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirTerminarPartida(eng::HttpClient* client, eng::HttpResponse* response);

    // The full-screen ad road: asked for on the next frame, taps back one second later; the bridge's answers.
    void ponerPublicidadCompleta(eng::Node* node);
    void dejarPulsarPartida(eng::Node* node);
    void resetearPubliCompleta(eng::Node* node, const eng::Value& valor);
    void publicidadNoCargada(eng::Node* node, const eng::Value& valor);

    // Popup close hooks: a tutorial closed opens its round; a rematch confirmed asks for the new match.
    void onCancel() override;
    void onConfirmar() override;
    void onAceptarComodin() override {}

    // Reply handlers of the actions: the rematch, the bell, the new friend.
    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirPeticionCampana(eng::HttpClient* client, eng::HttpResponse* response);
    void aniadirAmigo(eng::HttpClient* client, eng::HttpResponse* response);

    // ---- fields (datosPartida, reintentos and accion are the base's)

    // The match of this screen: the id entry's argument, else the record's id.
    std::string idPartida;
    // Taps and the back key's leaving are allowed (off for a second after a full-screen ad is asked for).
    bool dejamosPulsarPartida = true;
    // The opponent's user id, copied from the record at each build.
    int idJugadorContrin = 0;
    // The state text at the top.
    eng::Label* labelEstado = nullptr;

    // The elements of the build, for the touch handler and the final view.
    eng::Sprite* btVolver = nullptr;
    eng::Sprite* btRefrescar = nullptr;
    eng::Sprite* btSonido = nullptr;
    eng::Sprite* btAmigo = nullptr;
    eng::Sprite* btCompartir = nullptr;
    eng::Sprite* btChat = nullptr;
    eng::Sprite* btJugar = nullptr;
    eng::Sprite* btCampana = nullptr;
    eng::Label* labelTu = nullptr;
    eng::Label* labelNombreContrincante = nullptr;
    // The nodes of each avatar (a picture with its frame, or the generic one).
    std::vector<eng::Node*> avatarPropio;
    std::vector<eng::Node*> avatarContrincante;
    // The own total of the rounds table (0 when the table is left out), for the rosco tutorial.
    int totalPropio = 0;

private:
    enum class Entrada { Registro, Id };
    // The signed-in player's user id.
    static int usuarioActual();
    // Steps shared by both entries: the screen base, taps allowed, the visible size, the back key.
    void iniciar(Entrada entrada);
    void teclaAtrasPartida(Entrada entrada);

    // Build steps.
    bool jugadaPendiente();
    void ponerElementos();
    eng::Sprite* ponerAvatar(eng::Vec2 posicion, const std::string& idFB, std::vector<eng::Node*>& nodos);
    void ponerRondas();
    void ponerEstado(bool venimosTablero);
    void ponerBotonJugar(bool revancha);
    void ponerCampana(bool suena);
    void mirarPublicidad();
    void escucharBotones();
    // Everything the screen holds goes (a rebuild from a new record).
    void vaciarPantalla();
    // The saved play's reduced view goes, the loading overlay stays.
    void quitarVistaReducida();
    // The record of an accepted reply replaces the one shown; the way back stays the screen's.
    void tomarPartida(Partidas& respuesta);

    // Sends and their replies.
    void pedirInfoPartida();
    void enviarJugadaGuardada();
    void mandarTerminarPartida();
    // A new Partidas bean for this match: "idPartida", "idUsuario", then "accion".
    static eng::RefPtr<Partidas> peticionPartida(const std::string& id, const char* accionServidor);
    // The loading overlay goes and the reply is read into the bean; a refusal shows the reply alert (false).
    bool respuestaAceptada(eng::HttpResponse* response, BaseBean& bean);
    // Posts the bean to a reply handler of this screen, bound weakly.
    void enviar(BaseBean& bean, void (PantallaPartida::*manejador)(eng::HttpClient*, eng::HttpResponse*));

    // Touches.
    bool tocar(eng::Node* boton);
    void salir();
    void recargar();
    void tocarJugar();
    void tocarSonido();
    void tocarAmigo();
    void tocarCampana();
    // Opens the minigame of that number, or the rosco board for 0.
    void abrirRonda(int numero);
    // The minigame of the current round, 1 to 6; 0 when the record names none.
    int minijuegoActual() const;
    // A minigame number of the record: "1" to "6"; 0 for any other text.
    static int numeroMinijuego(const std::string& texto);

    // The nodes of the reduced view.
    std::vector<eng::Node*> vistaReducida_;
    // The saved play is on its way: a rebuild does not send a second copy.
    bool trampasEnCamino_ = false;
    // The loading overlay was raised by a resend of the saved play.
    bool cargandoTrampas_ = false;
};
