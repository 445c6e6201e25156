// PiezasLobby: what the lobby's screens share: the scene holding a new screen, a menu row, the list view of
// users and its rows, the new-match requests and the reply that opens the main screen; and for the match lists
// their top, their items, the pictures of a Facebook friend and of an opponent, the totals and hit colours.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Partidas.h"
#include "dialogs/Alertas.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ListView.h"

class ImagenFB;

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

// The list view of users: 480 x `alto` (510 by default) with its lower-left corner at (0, 90), added to `padre`.
eng::ListView* crearLista(eng::Node* padre, float alto = 510);
// An item of the list: the button "sec_listados.png" of zoom 0 at (240, 0), appended to `lista`.
eng::Button* filaLista(eng::ListView* lista);
// A text of a row: regular 28, black, in a `ancho` x 60 box, at (x, 20).
eng::Label* textoFila(eng::Node* fila, const std::string& texto, float ancho, eng::TextHAlignment alineacion,
                      float x = 240);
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

// ---- the match lists and the Facebook friends

// The top of the match-list screens: the background "fondo.jpg" at (240, 400), the header "cabecera.png" and
// its title picture "cabecera_texto.png" at (240, 762).
void cabeceraPartidas(eng::Node* pantalla);
// A list item: a button of this picture, without press zoom, at x 240 (the list sets its y).
eng::Button* item(const char* imagen);
// The edge of a section under its last row.
void pieSeccion(eng::Node* fila);

// The profile picture of a Facebook friend in a row of users: over the placeholder "user.jpg", moved into place
// once downloaded, anchored at its lower left at (25, 10), scale 0.6; its frame on top.
ImagenFB* fotoAmigoFacebook(eng::Node* fila, const std::string& idFB);
// The opponent's picture in a row of matches, centred at `centro`: the Facebook picture (scale 0.8) under its
// frame when the opponent has a Facebook id, the generic avatar otherwise.
void avatarContrincante(eng::Node* fila, const std::string& fbContrincante, eng::Vec2 centro);

// The seconds a player won in the rounds before round `ronda` (entries 0 to ronda - 2 of `segundos`) while the
// match is in rounds 2 to 5, 0 otherwise; a negative sum gives 0.
int segundosGanados(const std::vector<std::string>& segundos, int ronda);
// The colour of both rosco hit counts of a row: green when the player's are more, red when fewer, orange when
// equal.
eng::Color3B colorAciertos(int mios, int suyos);
constexpr eng::Color3B NARANJA{255, 148, 11};
constexpr eng::Color3B AZUL{66, 160, 245};
constexpr eng::Color3B GRIS_FECHA{80, 80, 80};

}  // namespace PiezasLobby
