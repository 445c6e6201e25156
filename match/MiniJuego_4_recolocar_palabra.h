// MiniJuego_4_recolocar_palabra: reorder the letters. For each of up to ten questions the round shows the
// definition, a row of empty slots and, below it, the word's letters in a random order; a loose letter tapped
// goes to the first empty slot, a placed one back to the loose row. A row that spells the word scores 2 and the
// next unsolved word comes; a full wrong row blinks red; PASAR skips a word. 70 s, or until every word is solved.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "match/MiniJuego_0_BASE.h"

class MiniJuego_4_recolocar_palabra : public MiniJuego_0_BASE {
public:
    // Words of a round and letter tiles, at most; seconds of the round; the points of a solved word.
    static constexpr int NUM_PALABRAS = 10;
    static constexpr int NUM_LETRAS = 10;
    static constexpr int TIEMPO = 70;
    static constexpr int PUNTOS_PALABRA = 2;
    // The rows: slots and loose letters, and where the letters fly in from; where unused tiles are parked.
    static constexpr float Y_HUECOS = 263;
    static constexpr float Y_FUERA = 170;
    static constexpr float X_APARCADA = -500;
    static constexpr float Y_APARCADA = -500;

    static eng::Scene* createScene(DatosPartida* datos);
    static MiniJuego_4_recolocar_palabra* create(DatosPartida* datos);
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_4_recolocar_palabra"; }

    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    void empezarJuego(eng::Node* node);
    // The next unsolved word: its definition, slots and letters flying into the loose row.
    void reiniciamosNuevaPalabra(eng::Node* node);

    // The loose spot (slot x, 170) of the first column whose spot is free: no letter stands there or flies to
    // it; (0, 0) when none is.
    eng::Vec2 obtenerPrimerHuecoLibreFuera();
    // The check 0.15 s after a tap: solved, full and wrong, or neither.
    void comprobarAcierto();
    bool comprobarPalabraAcertada();
    bool comprobarPalabraFallada();
    // 0.8 s after a solve: the round ends when no word is left, else the next word 0.3 s later.
    void cambiarPalabra();
    void animarAcierto();

    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerLetras;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerPasar;
    eng::Label* labelDefinicionPalabra = nullptr;
    // The slots of the current word: slot i for letter i.
    eng::RefVector<Casilla> huecos;
    // The tiles in use for the current word: tile i carries letter i.
    eng::RefVector<Casilla> letrasPalabra;
    // The ten letter tiles, made once.
    std::array<Casilla*, NUM_LETRAS> casillasLetras{};
    // A tap on a letter is taken: false from a tap until its check has run.
    bool puedeTocar = true;
    int indicePalabra = 0;
    std::array<int, NUM_PALABRAS> palabrasAcertadas{};

private:
    bool tocarLetra(Casilla* ficha);
    bool tocarPasar();
    // Word k can be played: one of the first ten, with 1 to 10 letters.
    bool jugable(int k) const;
    bool pendiente(int k) const { return jugable(k) && palabrasAcertadas[static_cast<size_t>(k)] == 0; }
    int pendientes() const;
    // The letter tile standing on the slot; null when none does.
    int fichaEn(eng::Vec2 punto) const;
    // Tile i takes letter i of the current word: its frame, or the blank tile with the letter written on it.
    void asignarLetra(Casilla* ficha, size_t i);
    // Slots gone, tiles back to their parking place with no letter, pending steps of the word stopped.
    void quitarPalabra();
    // A tile of the word moves to `punto` in `segundos`, or, after a wait, shows and then moves; where it goes
    // is kept from now on.
    void moverFicha(Casilla* ficha, eng::Vec2 punto, float espera, float segundos);

    // The current word's letters, whole, in lower case.
    std::vector<std::string> letras_;
    // Where each letter tile stands or is on its way to.
    std::array<eng::Vec2, NUM_LETRAS> destinos_{};
};
