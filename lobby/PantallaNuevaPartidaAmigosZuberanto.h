// PantallaNuevaPartidaAmigosZuberanto: the player's friends on the companion trivia platform, as the game server
// lists them ("listar_amigos_zuberanto"). A tapped friend gets a notice through the companion platform's own
// endpoint ("avisar_zuberanto_fespa"); no match is made, and the player stays on the list.
#pragma once

#include <string>

#include "dialogs/Alertas.h"
#include "engine/widgets/ListView.h"

namespace eng {
class Scene;
}

class PantallaNuevaPartidaAmigosZuberanto : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaNuevaPartidaAmigosZuberanto* create();
    bool init() override;
    std::string typeName() const override { return "PantallaNuevaPartidaAmigosZuberanto"; }

    // The list reply: the rows, or the row that says there is nobody; refused, resent while below 21.
    void recibirListaAmigosMestolinaNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);
    // A friend tapped: the notice goes out under the loading overlay.
    void selectedAmigoMestolinaNuevaPartida(eng::ListView* lista, eng::ListView::EventType evento);
    // The notice's answer: a 200 is a notice delivered; anything else, the connection alert.
    void recibirAvisoAmigo(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // Resends of the list request during this visit.
    int reintentos = 0;
    // The friends of the last accepted reply; null before it.
    eng::ListView* listaAmigosZuberanto = nullptr;

private:
    void pedirListaAmigos();
};
