// MiniJuego_2_palabrasDeslizando: the sliding-letters round. A word from the built-in lists of 4, 5 and 6
// letters shows at the top; the player finds it in a 4 x 5 grid of letter tiles, where it hides along a random
// path of neighbouring cells, by sliding a finger over tiles in the word's order. A word is worth 2 points; the
// round ends at 20 points or after 30 s.
#pragma once

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "match/MiniJuego_0_BASE.h"

class MiniJuego_2_palabrasDeslizando : public MiniJuego_0_BASE {
public:
    static constexpr int COLUMNAS = 4;
    static constexpr int FILAS = 5;
    static constexpr int NUM_CASILLAS = COLUMNAS * FILAS;
    static constexpr int PUNTOS_PALABRA = 2;
    static constexpr int PUNTOS_FIN = 20;

    static eng::Scene* createScene(DatosPartida* datos) {
        return escenaDeRonda<MiniJuego_2_palabrasDeslizando>(datos);
    }
    static MiniJuego_2_palabrasDeslizando* create(DatosPartida* datos) {
        return eng::makeAutoreleased<MiniJuego_2_palabrasDeslizando>(datos);
    }
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_2_palabrasDeslizando"; }

    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    // The built-in lists, the filler letters and the free cells.
    void crearPalabras();
    void empezarJuego(eng::Node* node);
    // The 20 grid tiles, hidden, with their lit pictures.
    void crearCasillasIniciales();
    // A new word at the top and the grid lettered for it; nothing once the round is over.
    void reiniciamosNuevaPalabra(eng::Node* node);
    // The word's tiles at the top.
    void crearPalabraPeque();
    // The cells of the word's path, cell j holding letter j.
    std::vector<int> obtenerArrayPosPalabra();
    // A random free neighbour of the cell, or -1.
    int obtenerCasillaSig(int casilla);
    // Grid tile `casilla` shows the frame `imagen` for the letter `letra`.
    void crearPalabra(const std::string& imagen, int casilla, char letra);
    // The finger passed over a tile: it lights up and its letter joins the trace.
    void letraTocada(Casilla* casilla);
    void animarAcierto();

    // Where grid cell k stands: column k mod 4, row k div 4 (row 0 at the bottom).
    eng::Vec2 posicionCasilla(int k) const;

    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerTablero;
    eng::RefVector<Casilla> casillasTablero;
    eng::RefVector<Casilla> casillasPalabra;
    std::vector<std::string> palabras4;
    std::vector<std::string> palabras5;
    std::vector<std::string> palabras6;
    std::vector<char> abecedario;
    std::array<bool, NUM_CASILLAS> casillasUsadas{};
    std::ostringstream letrasTocadas;

private:
    bool empiezaTrazo();
    void mueveTrazo(eng::Touch* touch);
    // The finger is lifted (or the touch cancelled): every tile back to unlit and traceable.
    void terminaTrazo();

    eng::Sprite* fondo_ = nullptr;
};
