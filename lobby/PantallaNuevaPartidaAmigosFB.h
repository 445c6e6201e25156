// PantallaNuevaPartidaAmigosFB: a new match against one of the player's Facebook friends. The friends are asked
// of the Java layer ("amigosFB"); a tapped friend is challenged on the server by Facebook id. Without a linked
// Facebook account the screen links it first, and the link opens this screen again.
#pragma once

#include <string>

#include "dialogs/Alertas.h"
#include "engine/widgets/ListView.h"

namespace eng {
class Scene;
}

class PantallaNuevaPartidaAmigosFB : public Alertas {
public:
    // The bridge group and name of the friends' reply.
    static constexpr const char* GRUPO_AMIGOS = "AmigosSelectors";
    static constexpr const char* RESPUESTA_AMIGOS = "getAmigosFB";

    // `trasLoginFB`: opened by the link made from this screen; a second link is then never started from here.
    static eng::Scene* createScene(bool trasLoginFB = false);
    static PantallaNuevaPartidaAmigosFB* create(bool trasLoginFB = false);
    bool init(bool trasLoginFB);
    std::string typeName() const override { return "PantallaNuevaPartidaAmigosFB"; }

    // Asks the Java layer for the friends, or links the account when no Facebook id is stored.
    void mostrarAlertaAmigosFBNuevaPartida();
    // The friends' reply: a map lists them; null links the account; anything else leaves the screen empty.
    void recibirListaAmigosFBNuevaPartida(eng::Node* nodo, const eng::Value& valor);
    // A friend chosen: the new match is asked of the server.
    void selectedAmigoFBNuevaPartida(eng::ListView* lista, eng::ListView::EventType evento);
    // The new match's reply: accepted, the main screen; refused, the reply alert.
    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The friends, one list view built by the reply; null before it.
    eng::ListView* listaAmigosFB = nullptr;
    // A new match is on its way to the server: further taps on friends make no second one.
    bool pidiendoPartida = false;

private:
    // The Facebook link, unless this screen came from one: then the Facebook alert.
    void enlazarFacebook();

    bool trasLoginFB_ = false;
};
