// MiniJuego_1_ahorcado: the hangman round. The words of the match's list under its topic, one after the other,
// guessed letter by letter on the on-screen keyboard; five balloons a word, one burst by each wrong letter. A
// solved word is worth 2 points; the round lasts 80 s or until the list is done.
#pragma once

#include <string>

#include "match/MiniJuego_0_BASE.h"

class MiniJuego_1_ahorcado : public MiniJuego_0_BASE {
public:
    static constexpr int TIEMPO_AHORCADO = 80;
    static constexpr int VIDAS = 5;
    static constexpr int PUNTOS_PALABRA = 2;

    static eng::Scene* createScene(DatosPartida* datos) { return escenaDeRonda<MiniJuego_1_ahorcado>(datos); }
    static MiniJuego_1_ahorcado* create(DatosPartida* datos) {
        return eng::makeAutoreleased<MiniJuego_1_ahorcado>(datos);
    }
    bool init(DatosPartida* datos);
    std::string typeName() const override { return "MiniJuego_1_ahorcado"; }

    // The game's own set-up (the base form stays visible beside it).
    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida();
    void empezarJuego(eng::Node* node);
    // The next word of the list, or the play sent when the list is done; nothing once the clock has stopped.
    void reiniciamosNuevaPalabra(eng::Node* node);
    // A key: every tile of that letter shows it, or a balloon bursts.
    void ponerLetra(char letra) override;
    // Every tile shows its letter.
    bool comprobarPalabraAcertada();
    // Every key usable again.
    void ponerTecladoColor();
    void animarAcierto();
    void animarFallo();

    // The balloon bunch, "globlos_<balloons left>.png".
    eng::Sprite* globos = nullptr;

private:
    // A key was touched inside: dimmed keys do nothing, the others dim and give their letter.
    bool teclaTocada(eng::Node* tecla);
    // The whole word on its tiles, in black on a tile tinted `tinte` (solved or lost).
    void mostrarPalabra(const eng::Color3B& tinte);
    // The next word 1 s from now, input off until then.
    void siguientePalabraEnUnSegundo();
};
