// What the menu, settings, statistics and ranking screens share: the scene that holds a new screen, a menu row
// (its "sec.png" strip, icon and caption), the black labels of their pages, the reply check of a page shown once,
// a listener of the back key alone, and the share button of the statistics and ranking screens.
#pragma once

#include <functional>
#include <string>

#include "core/BaseBean.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/scene/Scene.h"

namespace Menus {

constexpr eng::Color3B NEGRO{0, 0, 0};

// A new scene holding `pantalla` (made by the screen's create); null when the screen could not be made.
eng::Scene* escena(eng::Node* pantalla);

// A menu row at height `y`: the strip "sec.png" at (240, y), which is the touch target and is handed back, the
// icon at (65, y + 5) at scale `escalaIcono`, and the text of `clave` (regular 28, black, 300 x 50 box, left and
// top) at (270, y), added in that order.
eng::Sprite* fila(eng::Node* padre, float y, const char* icono, const char* clave, float escalaIcono = 1);

// A black text in the regular face, in `caja` (left- and top-aligned), or with no box.
eng::Label* etiquetaNegra(eng::Node* padre, const std::string& texto, float tamano, eng::Vec2 posicion,
                          eng::Size caja = eng::Size(),
                          eng::TextHAlignment alineacion = eng::TextHAlignment::Left);

// The reply check of a screen that shows its page once: the loading overlay goes, and a failed or refused
// reply shows its message in the one-button alert (nothing is resent). Whether the reply was accepted.
bool aceptada(Alertas* pantalla, eng::HttpResponse* response, BaseBean* bean);

// Runs `accion` on every release of the back key on `pantalla`.
void escucharTeclaAtras(eng::Node* pantalla, std::function<void()> accion);

// The share button of a list screen: with a linked Facebook account the ad banner goes first; without one the
// link that follows shares (not the Facebook-friends road). Then the header picture at `posicionCabecera` and
// the screenshot share (Alertas::compartirPantalla).
void compartir(Alertas* pantalla, eng::Vec2 posicionCabecera);

}  // namespace Menus
