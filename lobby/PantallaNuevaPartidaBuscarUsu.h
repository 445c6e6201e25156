// PantallaNuevaPartidaBuscarUsu: finds other players by name on the game server. From the new-match menu a
// chosen result starts a match against that player; from the friend or rival list it is added as a friend or a
// rival, and the screen goes back to that list.
#pragma once

#include <string>

#include "dialogs/Alertas.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ListView.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class PantallaNuevaPartidaBuscarUsu : public Alertas {
public:
    // A searched name must be longer than this, in bytes, once trimmed.
    static constexpr size_t MAX_BYTES_CORTO = 2;

    static eng::Scene* createScene(bool soyAmigo, bool nuevaPartida, int dondeVolver);
    static PantallaNuevaPartidaBuscarUsu* create(bool soyAmigo, bool nuevaPartida, int dondeVolver);
    bool init(bool soyAmigo, bool nuevaPartida, int dondeVolver);
    std::string typeName() const override { return "PantallaNuevaPartidaBuscarUsu"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The search icon: the trimmed name is checked and sent.
    void buscar();
    void mostrarUsuariosBuscados(eng::HttpClient* client, eng::HttpResponse* response);
    // A result chosen: a new match against that player, or the add.
    void selectedUsuarioBuscado(eng::ListView* lista, eng::ListView::EventType evento);
    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);

    // ---- fields
    bool soyAmigo = true;
    bool nuevaPartida = true;
    int dondeVolver = 0;
    eng::EditBox* editBoxBuscar = nullptr;
    eng::ListView* listadoUsuarios = nullptr;

private:
    bool tocar(eng::Node* nodo);
    // The added user, with no reply read, and back to the list it was added to.
    void anadir(int idUsuario);

    eng::Sprite* btVolver_ = nullptr;
    eng::Sprite* btBuscar_ = nullptr;
};
