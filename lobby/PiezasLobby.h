// PiezasLobby: what the new-match menu, the friends and rivals menu, the friend and rival lists and the user
// search share: the scene holding a new screen, a menu row, the list view of users and its rows, the new-match
// requests and the reply that opens the main screen.
#pragma once

#include <optional>
#include <string>

#include "core/Partidas.h"
#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ListView.h"

namespace PiezasLobby {

// A new plain scene holding `pantalla`; null when the screen could not be made.
eng::Scene* escena(eng::Node* pantalla);

// A reply callback bound to the screen: dropped once the screen is gone.
template <class P>
eng::HttpRequest::Callback alPantalla(P* pantalla, void (P::*metodo)(eng::HttpClient*, eng::HttpResponse*)) {
    return eng::bindWeak(pantalla,
                         [metodo](P* p, eng::HttpClient* c, eng::HttpResponse* r) { (p->*metodo)(c, r); });
}

// The stored user id of the player.
int idUsuario();

// A menu row at height `y`: the background "sec.png" centred at (240, y) and scaled vertically by
// `escalaFondoY`, which is the touch target and is handed back; the icon at (65, y + 5); the text of `clave`
// (regular 28, black, 300 x 50 box, left aligned) at (270, y); added in that order.
eng::Sprite* filaMenu(eng::Node* padre, float y, const char* icono, const char* clave, float escalaFondoY = 1);

// The list view of users: 480 x 510 with its lower-left corner at (0, 90), added to `padre`.
eng::ListView* crearLista(eng::Node* padre);
// An item of the list: the button "sec_listados.png" of zoom 0 at (240, 0), appended to `lista`.
eng::Button* filaLista(eng::ListView* lista);
// A text of a row: regular 28, black, in a `ancho` x 60 box, at (240, 20).
eng::Label* textoFila(eng::Node* fila, const std::string& texto, float ancho, eng::TextHAlignment alineacion);
// The single row of a list with nothing to choose: the text of `clave` across the whole row, centred.
eng::Button* filaMensaje(eng::ListView* lista, const char* clave);

// The reply check of every reply here (Utilidades::recibirDatos, its failure caught): whether the reply was
// accepted; the bean's message tells why not.
bool aceptada(eng::HttpResponse* response, BaseBean& bean);

// A new-match request on a Usuario bean: "idUsuario" (the stored id), "nombre" (the stored name), then
// "idJugador2" when an opponent is named, "idioma" = "es" and "accion".
std::string peticionPartida(const char* accion, std::optional<int> idJugador2 = std::nullopt);
// "partida_usuario" against that user, sent with `callback`, and its analytics event.
void enviarPartidaUsuario(int idJugador2, eng::HttpRequest::Callback callback);
// The same under the loading overlay, its reply bound to the screen.
template <class P>
void pedirPartidaUsuario(P* pantalla, int idJugador2, void (P::*recibir)(eng::HttpClient*, eng::HttpResponse*)) {
    pantalla->mostrarCargando();
    enviarPartidaUsuario(idJugador2, alPantalla(pantalla, recibir));
}
// The reply of a match request: the overlay goes; accepted, the bean; refused, the reply alert and null (no
// resend).
eng::RefPtr<Partidas> recibirPartida(Alertas& pantalla, eng::HttpResponse* response);
// The reply of a new-match request: the overlay goes; accepted, the main screen opens, where the new match is
// listed; refused, the reply alert; no resend.
void recibirNuevaPartida(Alertas& pantalla, eng::HttpResponse* response);

}  // namespace PiezasLobby
