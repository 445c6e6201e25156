// Utilidades for the screen: sprites from the loaded sprite sheets, the tap pulse of buttons, frame animations
// played once or for ever, the text input fields of the forms, and the generic avatar. None of them hands back a
// null: a frame or file that is missing gives an empty sprite and a log line.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {
class EditBox;
}

namespace Utilidades {

// Adds the frames of the sprite sheet described by the property list `plist` to the frame cache.
void crearFicheroPlist(const char* plist);

// A new sprite of the cached frame `nombre`; when no loaded sheet holds it, of the image file of that name.
eng::Sprite* createImgDePlist(const char* nombre);

// The tap pulse: to the node's x scale + 0.2 in 0.05 s and back in 0.05 s, both axes. A tap while the node's
// pulse runs adds nothing (the pulse runs under the tag TAG_PULSO_BOTON).
constexpr int TAG_PULSO_BOTON = 0x5055;
void animacionBoton(eng::Node* nodo);

// The frames `nombre`_1.png to `nombre`_`numFrames`.png, `retardo` seconds each, on a sprite at `posicion`
// added to `capa` with z order `z`. Played once, after which the sprite removes itself, or for ever.
eng::Sprite* mostrarAnimacion(eng::Node* capa, const std::string& nombre, eng::Vec2 posicion, int numFrames,
                              float retardo, int z);
eng::Sprite* mostrarAnimacionInfinita(eng::Node* capa, const std::string& nombre, eng::Vec2 posicion,
                                      int numFrames, float retardo, int z);

// A one-line text field of size `tamano` at `posicion` over "campo_input.jpg", with at most `maxLength`
// characters. `tipo` 1: a password (characters hidden); 2: an e-mail address; anything else: plain text.
eng::EditBox* campoInput(const char* placeholder, eng::Vec2 posicion, eng::Size tamano, int maxLength, int tipo);

// The generic avatar "avatar_generico.png"; the text plays no part.
eng::Sprite* obtenerImagenLetra(const std::string& texto);

}  // namespace Utilidades
