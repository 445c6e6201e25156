// PantallaTablero: the rosco board, round 5. A wheel of 24 letters, one question each, played against a clock of
// 180 s plus the seconds won in the minigames: type the word on the keyboard and validate it, or pass to the next
// letter (passed letters come back on the next lap). All answered or time-up ends the rosco; its result is sent
// by the round base, after which a tap on a wheel letter shows its question (the review).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "match/MiniJuego_0_BASE.h"

class PantallaTablero : public MiniJuego_0_BASE {
public:
    static constexpr int NUM_LETRAS_ROSCO = 24;
    // The clock before the seconds won in rounds 1 to 4.
    static constexpr int TIEMPO_ROSCO = 180;
    // estadoLetras of a slot of the wheel that no question fills (a rosco of fewer than 24 questions).
    static constexpr int SIN_PREGUNTA = -1;
    // The letter drawn over a fallback wheel picture, a child of the picture.
    static constexpr int TAG_LETRA_DIBUJADA = 7001;

    // A physics-enabled scene tagged TAG_ESCENA_JUEGO holding a new board; the ad banner taken down.
    static eng::Scene* createScene(DatosPartida* datos, bool jugarSolo);
    bool init(DatosPartida* datos, bool jugarSolo);
    std::string typeName() const override { return "PantallaTablero"; }

    // Builds the board: the wheel, the keyboard, the clock running at once, the saved play, the first word.
    using MiniJuego_0_BASE::ponerDatosPartida;
    void ponerDatosPartida(bool jugarSolo);
    // The next open letter's word laid out, or the end of the rosco when every letter is answered.
    void ponerPalabra(eng::Node* node);
    // A key of the keyboard: the letter in upper case in the first empty tile.
    void ponerLetra(char letra) override;
    // The delete key: the last filled tile emptied.
    void borrarLetra();
    // The validate button lit and pulsing, or dim and still.
    void resaltarBTvalidar(bool resaltar);
    // The typed word against the answer: a hit, or a miss with its popup while the clock waits.
    void comprobarPalabraAcertada();
    // The miss popup: what was typed and the right word; the clock and input come back 2.5 s later.
    void animarFallo(eng::Node* node, const std::string& correcta, const std::string& puesta);
    void pasarPalabra();
    // Stops the clock for good: the rosco is over, no word is laid out after it.
    void pararTiempo() override;

    void onCancel() override;
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The picture name of a wheel letter in a colour ("azul", "verde", "rojo"): its first byte, lower-cased from
    // A to Z, or "ñ" for the Spanish letter; empty for any other letter (which gets a fallback picture).
    static std::string imagenLetra(const std::string& color, const std::string& letra);
    // 180 plus the four texts, each read as an integer (non-numeric: 0), summed in 64 bits, within the int range.
    static int tiempoInicial(const std::vector<std::string>& segundos);

    // ---- fields, in this order

    // The wheel letter sprites, in the order of the questions.
    eng::RefVector<eng::Sprite> letrasRosco;
    eng::Label* labelValidar = nullptr;
    // The current letter; the running index while the wheel is built.
    int posLetraActual = 0;
    eng::Label* labelAciertos = nullptr;
    eng::Label* labelFallos = nullptr;
    std::array<eng::Vec2, NUM_LETRAS_ROSCO> posicionesLetras{};

private:
    // Sets a wheel picture to the letter in that colour: its own picture, else the fallback one with the letter
    // drawn on it.
    static void pintarLetra(eng::Sprite* sprite, const std::string& color, const std::string& letra);
    // A wheel letter picture at slot k, scale 0.53, added to the board.
    eng::Sprite* letraEnRueda(const std::string& color, int k);
    // The board's elements after the base set-up: clock, hint, definition, buttons, counters, marker.
    void ponerElementos();
    // One handler for every key, button and wheel letter.
    bool tocar(eng::Node* nodo);
    // In review: a wheel letter shows its question; nothing else acts.
    bool revisar(eng::Node* nodo);
    // The answer tiles of a word of n bytes.
    void ponerCasillas(size_t n);
    void colorearCasillas(eng::Color3B color);
    int numPreguntas() const { return static_cast<int>(preguntas_.size()); }

    // The board's own questions (at most 24): the wheel, play and review read them, whatever match a reply
    // brings later.
    eng::RefVector<Pregunta> preguntas_;
    // From a validation until the next word is laid out: board input does nothing.
    bool esperandoPalabra_ = false;
    // pararTiempo ran: the rosco is over.
    bool terminado_ = false;
    // The green or red picture laid over each answered wheel letter (owned by the board); null while open.
    std::array<eng::Sprite*, NUM_LETRAS_ROSCO> cubiertas_{};
};
