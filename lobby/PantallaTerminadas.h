// PantallaTerminadas: the player's finished matches ("listado_partidas_terminadas_unico") in three sections,
// won, lost and the rest. A row opens its match on the match screen, whose back comes here again; each row's
// delete button deletes its match, the header's trash button all of them. The back leads to the options menu.
#pragma once

#include <string>

#include "core/Partidas.h"
#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/widgets/ListView.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class PantallaTerminadas : public Alertas {
public:
    // List requests of one visit (the first and the resends, reloads after deletes included) before a failed
    // list reply shows the alert.
    static constexpr int MAX_PETICIONES_LISTA = 7;
    // The tags of the confirmations, kept in `accion` while one is open.
    static constexpr const char* TERMINAR_PARTIDA = "TERMINAR_PARTIDA";
    static constexpr const char* TERMINAR_TODAS = "TERMINAR_TODAS";
    static constexpr const char* ACEPTAR_PARTIDA = "ACEPTAR_PARTIDA";
    // The sections of the list.
    static constexpr int SECCION_GANADAS = 1;
    static constexpr int SECCION_PERDIDAS = 2;
    static constexpr int SECCION_RESTO = 3;

    // The argument plays no part.
    static eng::Scene* createScene(bool);
    static PantallaTerminadas* create(bool);
    bool init(bool);
    std::string typeName() const override { return "PantallaTerminadas"; }

    // The header, the listeners and the first list request.
    void mostrarPantalla();
    // The list request; both arguments are ignored, so it also reloads the list after a delete.
    void obtenerListaPartidas(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirListaPartidas(eng::HttpClient* client, eng::HttpResponse* response);
    // The sections of a list reply, in a new list view.
    void mostrarPartidas(Partidas* partidas);
    // One row of a section.
    void ponerDatosPartida(int seccion, DatosPartida* partida, bool ultimo);
    // A row tapped: its match opens, or its invitation is offered.
    void selectedPartida(eng::ListView* lista, eng::ListView::EventType evento);
    // The buttons' touch handler: back, trash and the rows' delete buttons.
    bool tocarBoton(eng::Touch* touch, eng::Event* event);

    void onCancel() override {}
    void onConfirmar() override;
    void onAceptarComodin() override {}

    // ---- fields
    int reintentos = 0;
    bool abriendoPartida = false;
    std::string accion;
    std::string idPartidaAccion;
    eng::ListView* listaPartidas = nullptr;
    eng::Sprite* btVolver = nullptr;
    eng::Sprite* btBasura = nullptr;
    eng::RefVector<eng::Sprite> botonesEliminar;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerBotones;

private:
    eng::EventListenerTouchOneByOne* crearListener();
    // The action on the server that the confirmation tagged `accion` makes; null for none.
    const char* accionServidor() const;
};
