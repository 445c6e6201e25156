// FilasLista: the pieces the lobby's list screens are built from: the top of the match lists, the list view
// under the header, an item button, the rows of a list of users (with the row that says there is nobody), the
// pictures of a Facebook friend and of a match's opponent, and the totals and hit colours of a match row.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"

class ImagenFB;

namespace FilasLista {

// The top of the match-list screens: the background "fondo.jpg" at (240, 400), the header "cabecera.png" and
// its title picture "cabecera_texto.png" at (240, 762).
void cabeceraPartidas(eng::Node* pantalla);

// A new vertical list view, 480 x 610 at (0, 90), added to `padre`.
eng::ListView* lista(eng::Node* padre);
// A list item: a button of this picture, without press zoom, at x 240 (the list sets its y).
eng::Button* item(const char* imagen);

// The picture of a row of users.
constexpr const char* FILA_USUARIO = "sec_listados.png";
// The one row of a list of users with nobody in it: the text of "error_buscar_amigos" across the row.
void filaSinUsuarios(eng::ListView* lista);
// A row of one user, appended: the name (28, black, left aligned in a 300 x 60 box) at (xNombre, 20).
eng::Button* filaUsuario(eng::ListView* lista, const std::string& nombre, float xNombre);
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

}  // namespace FilasLista
