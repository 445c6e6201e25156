// MiniJuego_3_unir: join the halves. Up to ten words of a topic are cut in two; the first halves stand shuffled
// in a left column, the second halves in order in a right one, and the player drags a line from a left half to
// the right half of its word: 2 points a word, 30 s, the round ends early when every word is joined.
#pragma once

#include <string>
#include <utility>

#include "engine/input/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "match/MiniJuego_0_BASE.h"

class MiniJuego_3_unir : public MiniJuego_0_BASE {
public:
    // Words of a round, at most; the points of a joined word.
    static constexpr int NUM_PALABRAS = 10;
    static constexpr int PUNTOS_PALABRA = 2;

    static eng::Scene* createScene(DatosPartida* datos);
    static MiniJuego_3_unir* create(DatosPartida* datos);
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_3_unir"; }

    // The game's own set-up, the start of play 1 s later, and one shuffle pass over the left column (five
    // swaps of disjoint pairs; the argument only numbers the pass).
    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    void empezarJuego(eng::Node* node);
    void reordenar(int pasada);

    // The word's two halves in upper case ('a' to 'z'), cut at a letter boundary.
    static std::pair<std::string, std::string> mitadesDe(const std::string& palabra);

    // The clock stopped for good; a drag under way ends with it.
    void pararTiempo() override;

    // The round's listener, on the background.
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerUnir;
    // The half tiles: left ones first, then right ones; joined tiles leave the list.
    eng::RefVector<Casilla> mitades;
    // The segments of the line being drawn.
    eng::RefVector<eng::DrawNode> trazos;
    // The last touch point and the one before it, in the background's space.
    eng::Vec2 puntoActual;
    eng::Vec2 puntoAnterior;
    // Index in `mitades` of the left tile the line starts from; -1 when none.
    int mitadElegida = -1;

private:
    bool tocarEmpieza(eng::Touch* touch);
    void tocarMueve(eng::Touch* touch);
    void tocarTermina();
    // The tile under the line's end in the right column: joined or refused.
    void unir(size_t derecha);
    // No tile chosen, both points at the origin, the line gone.
    void soltarTrazo();
    eng::Vec2 enFondo(const eng::Touch* touch) const;

    eng::Sprite* fondo_ = nullptr;
    // The words in play: the first ten of the list, or all of a shorter one.
    int numPalabras_ = 0;
};
