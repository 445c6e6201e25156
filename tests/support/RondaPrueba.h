// A small concrete round on the round framework, for tests until the real games exist: a minigame of any number
// (with or without the keyboard) that scores 2 a hit, or a board (numJuego -1) that counts hits and misses.
// Keys it is given are recorded.
#pragma once

#include <string>

#include "match/MiniJuego_0_BASE.h"

namespace test {

class RondaPrueba : public MiniJuego_0_BASE {
public:
    struct Forma {
        int numJuego = 1;  // -1: a board
        bool conTeclado = false;
        bool conBorrar = false;
        int desplazamientoY = 0;
        int tiempo = TIEMPO_RONDA;
        bool jugarSolo = false;  // a board's solo rosco
    };

    static eng::Scene* createScene(DatosPartida* datos, Forma forma);
    static eng::Scene* createScene(DatosPartida* datos) { return createScene(datos, Forma{}); }
    bool init(DatosPartida* datos, Forma forma);
    std::string typeName() const override { return "RondaPrueba"; }

    // The game's own set-up and start of play.
    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    void empezarJuego(eng::Node* node);
    void ponerLetra(char letra) override;

    // A hit of a minigame (2 points) or a board's answer.
    void acertar();
    void responderRosco(bool acierto);

    Forma forma;
    std::string tecleadas;  // letters the keyboard gave
    int empezados = 0;      // starts of play
};

}  // namespace test
