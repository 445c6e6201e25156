// MiniJuego_6_descubre: discover the word. Up to nine words hide behind a 3x3 grid that shows the first three
// letters of each, in shuffled cells; for one word at a time the round shows its definition and a row of empty
// tiles, and the player types it on the keyboard. A right word scores 2 and its cell shows it whole; a wrong
// one blinks red until corrected; PASAR moves on. All found: 2 more and the end; otherwise the 80 s clock ends.
#pragma once

#include <array>
#include <string>

#include "engine/input/EventListener.h"
#include "match/MiniJuego_0_BASE.h"

class MiniJuego_6_descubre : public MiniJuego_0_BASE {
public:
    // Words of a round, at most; the most tiles a word is laid out in; seconds; points a word and for all.
    static constexpr int NUM_PALABRAS = 9;
    static constexpr int MAX_CASILLAS = 10;
    static constexpr int TIEMPO = 80;
    static constexpr int PUNTOS_PALABRA = 2;
    static constexpr int PUNTOS_TODAS = 2;
    static constexpr float Y_CASILLAS = 332;

    static eng::Scene* createScene(DatosPartida* datos);
    static MiniJuego_6_descubre* create(DatosPartida* datos);
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_6_descubre"; }

    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    // Four swaps of disjoint pairs of grid cells.
    void reordenar();
    void empezarJuego(eng::Node* node);
    // The next unfound word: its definition and its empty tiles.
    void reiniciamosNuevaPalabra(eng::Node* node);
    // A letter key: the letter in the first empty tile, and the check when the row is full.
    void ponerLetra(char letra) override;
    // The delete key: the last typed letter goes.
    void borrarLetra();
    // After a find: the next word 1 s later, or the end when every word is found.
    void animarAcierto();

    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerPasar;
    // The grid cells: cell k belongs to word k.
    eng::RefVector<eng::Label> labelsInicio;
    std::array<int, NUM_PALABRAS> palabrasAcertadas{};

private:
    bool tocarTecla(eng::Node* tecla);
    bool tocarPasar();
    // Word k can be played: one of the first nine, of 1 to 10 bytes.
    bool jugable(int k) const;
    bool pendiente(int k) const { return jugable(k) && palabrasAcertadas[static_cast<size_t>(k)] == 0; }
    int pendientes() const;
    int numCeldas() const;
};
