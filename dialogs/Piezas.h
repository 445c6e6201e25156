// Piezas: the screen kit every screen and popup is built from. A picture at a position, a label in its font,
// size, box, alignment and colour, a button picture with its caption, one touch listener cloned onto a set of
// buttons, and the shared frame of the menu and list screens. Each call adds what it makes to `padre` and hands
// it back (owned by the scene graph).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

namespace Piezas {

constexpr const char* BOLD = "RobotoCondensed-Bold.ttf";
constexpr const char* REGULAR = "RobotoCondensed-Regular.ttf";

// A new scene holding the screen layer `capa`; null when the layer is null (its set-up failed).
eng::Scene* escena(eng::Node* capa);

// The image file `fichero` at `posicion` (its centre), with z order `z`.
eng::Sprite* imagen(eng::Node* padre, const std::string& fichero, eng::Vec2 posicion, int z = 0);
// The frame `nombre` of a loaded sprite sheet, else the image file of that name (Utilidades::createImgDePlist).
eng::Sprite* imagenPlist(eng::Node* padre, const std::string& nombre, eng::Vec2 posicion, int z = 0);

// How a label looks. A box of width 0 has no fixed width; texts are centred and start at the top of the box by
// default, in white.
struct Estilo {
    const char* fuente = REGULAR;
    float tamano = 28;
    eng::Size caja{};
    eng::TextHAlignment alineacion = eng::TextHAlignment::Center;
    eng::TextVAlignment vertical = eng::TextVAlignment::Top;
    eng::Color3B color = eng::Color3B::white();
};
eng::Label* etiqueta(eng::Node* padre, const std::string& texto, eng::Vec2 posicion, const Estilo& estilo,
                     int z = 0);
// The common case: a font, a size and an optional box, centred, white.
eng::Label* etiqueta(eng::Node* padre, const std::string& texto, const char* fuente, float tamano,
                     eng::Vec2 posicion, eng::Size caja = eng::Size(),
                     eng::TextHAlignment alineacion = eng::TextHAlignment::Center);

// A button picture at `posicion` with its caption `texto` (bold, white, at `posicionTexto`) over it; the
// picture is the touch target.
eng::Sprite* boton(eng::Node* padre, const std::string& fichero, eng::Vec2 posicion, const std::string& texto,
                   float tamano, eng::Vec2 posicionTexto);

// Whether the touch lies inside the node's content rectangle, in the node's own space.
bool tocaDentro(const eng::Node* nodo, const eng::Touch* touch);

// Clones of `listener` on each of the nodes, with scene-graph priority.
void engancharBotones(eng::EventListener* listener, const std::vector<eng::Node*>& botones);

// What a button's touch does: called on touch began for a touch inside the button; the answer claims the touch.
using Tocado = std::function<bool(eng::Node* boton, eng::Touch* touch)>;
// One swallowing one-by-one listener whose touch began calls `tocado` for a touch inside the target's content
// rectangle and lets any other touch pass; a clone goes on each button. The listener itself is handed back
// (attached to nothing), for buttons added later.
eng::EventListenerTouchOneByOne* escucharBotones(const std::vector<eng::Node*>& botones, Tocado tocado);

// The shared frame of the menu and list screens: background "fondo.jpg" at (240, 400), header "cabecera.png" at
// (240, 762), the title in bold at (240, 765), back icon "ico_volver.png" at (40, 762), and "pie.png" turned
// 180 degrees at (240, 705) under the header, added in that order.
struct Marco {
    eng::Sprite* fondo;
    eng::Sprite* cabecera;
    eng::Label* titulo;
    eng::Sprite* volver;
    eng::Sprite* pie;
};
Marco marcoMenu(eng::Node* padre, const std::string& titulo, float tamanoTitulo = 40);

}  // namespace Piezas
