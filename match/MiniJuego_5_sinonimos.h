// MiniJuego_5_sinonimos: the synonyms round. A word of the match's list is shown and the player taps its synonym
// among option boxes stacked down the screen: pairs 1 to 3 with 3 options, 4 to 7 with 4, 8 to 12 with 5. A
// right answer is worth 1 point and all 12 make 20; a miss replays the current round from its starting score.
// A list of fewer pairs plays the pairs it has and ends after its last one.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/input/EventListener.h"
#include "match/MiniJuego_0_BASE.h"

class MiniJuego_5_sinonimos : public MiniJuego_0_BASE {
public:
    static constexpr int NUM_SINONIMOS = 12;
    // All 12 answered.
    static constexpr int PUNTOS_COMPLETO = 20;

    static eng::Scene* createScene(DatosPartida* datos) { return escenaDeRonda<MiniJuego_5_sinonimos>(datos); }
    static MiniJuego_5_sinonimos* create(DatosPartida* datos) {
        return eng::makeAutoreleased<MiniJuego_5_sinonimos>(datos);
    }
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_5_sinonimos"; }

    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    // The option boxes, one per pair, hidden.
    void crearCasillas();
    // The word of the pair being asked.
    void ponerSinonimo();
    // The options of the current round on random free slots of it.
    void reordenar();
    // A free slot of the current round, taken.
    int damePos();
    void empezarJuego(eng::Node* node);
    void animarAcierto();
    void animarFallo();
    // The current round from its first pair, its options fresh and shown.
    void reiniciarRonda(eng::Node* node);
    // The answered option goes and the next word shows.
    void ocultarSinonimo(eng::Node* node);

    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerOpciones;
    int rondaActual = 1;
    // The pair being asked, from 1; its right option is option numSinonimo.
    int numSinonimo = 0;
    bool aceptaToques = false;
    eng::Label* labelPalabraBuscada = nullptr;
    eng::Sprite* opcionTocada = nullptr;
    // Option k + 1 shows synonym k; null past the pairs of the list.
    std::array<eng::Sprite*, NUM_SINONIMOS> opciones{};
    // The slots of each round taken (1).
    std::array<int, 3> huecosRonda1{};
    std::array<int, 4> huecosRonda2{};
    std::array<int, 5> huecosRonda3{};

private:
    // An option was touched inside.
    bool opcionPulsada(eng::Node* opcion);
    // The slots of round `ronda` (1 to 3).
    std::span<int> huecos(int ronda);
    // Calls `fn` with each option of round `ronda`.
    template <class Fn>
    void opcionesDeRonda(int ronda, Fn fn);

    // The pairs this round plays: those of the list, at most 12.
    int numParejas_ = 0;
};
