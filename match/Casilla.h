// Casilla: a letter tile of the rounds. An answer slot of the current word, a letter to trace or tap, or a half
// of a word: the game decides; the tile keeps its state, its letter and an optional second (lit) picture.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

class Casilla : public eng::Sprite {
public:
    // The cached sprite frame `imagen`, else the image file of that name.
    static Casilla* create(const std::string& imagen);
    // The same, and imagenOn := a sprite of `imagenOn` (frame, else file). The tile never adds it to the scene.
    static Casilla* create(const std::string& imagen, const std::string& imagenOn);
    bool init(const std::string& imagen, const std::string& imagenOn);
    std::string typeName() const override { return "Casilla"; }

    // 0 empty, 1 letter placed, 2 letter revealed (hangman); in join-the-halves the pair number 0 to 9.
    int estado = 0;
    char letra = ' ';
    // The second (lit) picture given at creation, or null; kept alive by the tile.
    eng::RefPtr<eng::Sprite> imagenOn;
    // Traced (sliding letters) or filled (typed answer tiles).
    bool tocada = false;
    // The label of the typed letter of an answer tile (discover-the-word, rosco); owned by the scene graph.
    eng::Label* labelLetra = nullptr;
};
