// PantallaPrincipal: the main screen, the hub every sign-in road, finished round and menu comes back to. It asks
// the server for the player's four match lists ("datos_principal"), shows them page by page (at most 30 matches
// a page) under a header of buttons, and starts every row action: open, accept, refuse, end and delete a match,
// delete all finished ones, replay and chat. Around the lists: the other-games footer and its one-time popup,
// the local turn reminder, the push refresh, the rate-prompt countdown and the full-screen ad cadence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Partidas.h"
#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/widgets/ListView.h"

class Usuario;
class OtrosJuegos;

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

// Where one page starts in each of the four lists.
struct Pagina {
    Pagina(int mias, int pendientes, int otros, int terminadas)
        : desdeMias(mias), desdePendientes(pendientes), desdeOtros(otros), desdeTerminadas(terminadas) {}
    virtual ~Pagina() = default;
    int desdeMias;
    int desdePendientes;
    int desdeOtros;
    int desdeTerminadas;
};

class PantallaPrincipal : public Alertas {
public:
    // Most matches on one page, over the four lists.
    static constexpr int PARTIDAS_POR_PAGINA = 30;
    // Base of the local turn reminder, in seconds (45 hours).
    static constexpr int SEGUNDOS_AVISO_LOCAL = 162000;
    // The bridge reply of a push while the screen shows: its group and name.
    static constexpr const char* GRUPO_REFRESCAR = "RefrescarSelector";
    // The tags of the confirmation popups, kept in `accion` while one is open.
    static constexpr const char* TERMINAR_PARTIDA = "TERMINAR_PARTIDA";
    static constexpr const char* RECHAZAR_PARTIDA = "RECHAZAR_PARTIDA";
    static constexpr const char* ELIMINAR_PARTIDA_ALEATORIA = "ELIMINAR_PARTIDA_ALEATORIA";
    static constexpr const char* ELIMINAR_PARTIDA = "ELIMINAR_PARTIDA";
    static constexpr const char* ELIMINAR_PARTIDAS_TERMINADAS = "ELIMINAR_PARTIDAS_TERMINADAS";
    static constexpr const char* ACEPTAR_PARTIDA = "ACEPTAR_PARTIDA";

    // Both arguments are accepted and play no part.
    static eng::Scene* createScene(int tipo, Usuario* usuario);
    static PantallaPrincipal* create(int tipo, Usuario* usuario);
    bool init(int tipo, Usuario* usuario);
    ~PantallaPrincipal() override;
    std::string typeName() const override { return "PantallaPrincipal"; }

    // The header, the listeners and the first list request; the rate-prompt countdown.
    void mostrarPantalla();
    // The list request. Both arguments are ignored: it is also the reply callback of the row actions, so that
    // any row action reloads the lists whatever its reply says.
    void obtenerListaPartidas(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirListaPartidas(eng::HttpClient* client, eng::HttpResponse* response);

    // The full-screen ad road.
    void ponerPublicidadCompleta();
    void dejarPulsarPartida();
    void resetearPubliCompleta(eng::Node* nodo, const eng::Value& valor);
    void publicidadNoCargada(eng::Node* nodo, const eng::Value& valor);

    // Pages and rows.
    void mostrarPartidas();
    void mostrarPagina(Partidas* pagina);
    void ponerDatosPartida(int tipoLista, DatosPartida* partida, bool ultimo);
    void mostrarVentanaJuegoNuevo(int i);
    void refrescarListaPartidas(eng::Node* nodo, const eng::Value& valor);
    void siguientePagina();
    void anteriorPagina();

    // Row actions.
    void selectedPartida(eng::ListView* lista, eng::ListView::EventType evento);
    bool tocarBoton(eng::Touch* touch, eng::Event* event);
    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override;
    void onAceptarComodin() override {}

    // ---- fields
    eng::RefPtr<Partidas> partidas;
    int reintentos = 0;
    bool dejamosPulsarPartida = false;
    bool abriendoPartida = false;
    int desdeMias = 0;
    int desdePendientes = 0;
    int desdeOtros = 0;
    int desdeTerminadas = 0;
    int paginaActual = 0;
    std::vector<std::unique_ptr<Pagina>> paginas;
    std::string accion;
    std::string idPartidaAccion;
    eng::ListView* listadoPartidas = nullptr;
    eng::Sprite* btOpciones = nullptr;
    eng::Sprite* btRefrescar = nullptr;
    eng::Sprite* btSiguiente = nullptr;
    eng::Sprite* btAnterior = nullptr;
    eng::Sprite* btNuevaPartida = nullptr;
    eng::Sprite* btBorrarTerminadas = nullptr;
    eng::RefVector<eng::Sprite> botonesTerminar;
    eng::RefVector<eng::Sprite> botonesEliminar;
    eng::RefVector<eng::Sprite> botonesEliminarAleatoria;
    eng::RefVector<eng::Sprite> botonesRechazar;
    eng::RefVector<eng::Sprite> botonesRejugar;
    eng::RefVector<eng::Sprite> botonesChat;
    // The shared button listener of the page on show; every button of the screen carries a clone.
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerBotonesPantalla;

private:
    void resetearPaginacion();
    // A new shared button listener (swallowing, one by one) in listenerBotonesPantalla, for clones.
    eng::EventListenerTouchOneByOne* nuevoListenerBotones();
    // The other-games footer: "mas_juegos", each game's icon and name, its one-time popup when due.
    eng::Node* ponerPieOtrosJuegos();
    // The push refresh's bridge reply, registered once.
    void registrarRefresco();
    int totalPartidas() const;
    int sumaCursores() const;
    // The confirmation of a row action (or of deleting every finished match) for the tag `accion`.
    void abrirConfirmacion(const char* tag, const char* titulo = "");
    // The replay request against the opponent `idContrincante`.
    void pedirNuevaPartida(int idContrincante);
    // The footer icon and the other-game popup: the store link of the game, when it is one.
    static void abrirEnlace(const std::string& url);
    bool tocarIconoOtroJuego(eng::Node* icono, eng::Touch* touch);
};
