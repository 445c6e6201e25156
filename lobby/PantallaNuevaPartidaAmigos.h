// PantallaNuevaPartidaAmigos: the player's friends or rivals as the game server keeps them. A friend's row starts
// a new match against that friend; every row can be deleted; friend rows also open the chat with the friend and
// the friend's statistics. The add bar leads to the user search, which adds a friend or a rival and comes back.
#pragma once

#include <string>

#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/widgets/ListView.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng
class Amigo;

class PantallaNuevaPartidaAmigos : public Alertas {
public:
    // Resends of a refused list request before its alert shows.
    static constexpr int MAX_REINTENTOS = 21;

    // `dondeVolver` 0: back leads to the new-match menu; any other value: to the friends and rivals menu.
    static eng::Scene* createScene(bool soyAmigo, int dondeVolver);
    static PantallaNuevaPartidaAmigos* create(bool soyAmigo, int dondeVolver);
    bool init(bool soyAmigo, int dondeVolver);
    std::string typeName() const override { return "PantallaNuevaPartidaAmigos"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The list request, and its reply, which builds the rows once.
    void pedirLista();
    void recibirListaAmigosNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);
    // A row chosen: a new match against that friend.
    void selectedAmigoNuevaPartida(eng::ListView* lista, eng::ListView::EventType evento);
    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);

    // ---- fields
    bool soyAmigo = true;
    bool dondeVolver = false;
    int reintentos = 0;
    // The current touch began on a row button: the selection it ends with starts no match.
    bool botonFilaPulsado = false;
    eng::RefVector<eng::Sprite> botonesBorrar;
    eng::RefVector<eng::Sprite> botonesChat;
    eng::RefVector<eng::Sprite> botonesEstadisticas;

private:
    // One row of the list for that user.
    void ponerFila(eng::ListView* lista, Amigo* amigo, bool ultima);
    // The row buttons' listener (touch began): never claims, so the row's own selection follows.
    bool tocarBotonFila(eng::Node* boton);
    // The back button and the add bar.
    bool tocarBoton(eng::Node* nodo);
    void volver();

    eng::Sprite* btVolver_ = nullptr;
    eng::Sprite* barraAnadir_ = nullptr;
    eng::ListView* lista_ = nullptr;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerFilas_;
    // The selection under way began on a row button (taken from botonFilaPulsado when it starts).
    bool seleccionDesdeBoton_ = false;
};
