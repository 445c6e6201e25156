// The synonyms round: set-up, the options and their slots, a tap, the right and the wrong answer, and the
// rounds of 3, 4 and 5 options.
#include "match/MiniJuego_5_sinonimos.h"

#include <algorithm>

#include "core/Sonidos.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"

namespace {

// The three rounds: their first and last pair, and the y of their slot 0 (slots 100 apart).
struct Ronda {
    // Pair numbers count from 1 and the ranges join without a gap. They hold 3, 4 and 5 pairs, the
    // sizes of huecosRonda1, huecosRonda2 and huecosRonda3, so a range that changes size needs its
    // slot array resized too.
    int primera;
    int ultima;
    float baseY;
};
constexpr Ronda RONDAS[] = {{1, 3, 180}, {4, 7, 125}, {8, 12, 75}};

constexpr const Ronda& datosRonda(int ronda) {
    return RONDAS[std::clamp(ronda, 1, 3) - 1];
}

// The round that asks pair `n`.
int rondaDe(int n) {
    // The first round whose last pair reaches n is taken: 5 is past 3 but not past 7, which gives
    // round 2.
    for (int r = 1; r <= 3; ++r)
        if (n <= datosRonda(r).ultima) return r;
    return 3;
}

constexpr float X_OPCION = 240;
constexpr float SEPARACION_HUECOS = 100;
constexpr float DESPUES_ACIERTO = 0.3f;
constexpr float DESPUES_RONDA = 0.5f;

}  // namespace

bool MiniJuego_5_sinonimos::init(DatosPartida* datos) {
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

void MiniJuego_5_sinonimos::ponerDatosPartida() {
    Piezas::imagen(this, "fondo_juego_5.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(false, false, 0);
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    labelPuntos->setPosition(394, 747);
    labelTiempo->setPosition(69, 745);
    juegoActivo = false;
    tiempo = TIEMPO_RONDA;
    numJuego = 5;
    rondaActual = 1;
    numSinonimo = 0;
    aceptaToques = false;

    Piezas::Estilo estilo;
    estilo.fuente = Piezas::BOLD;
    estilo.tamano = 30;
    estilo.caja = {480, 50};
    estilo.vertical = eng::TextVAlignment::Center;
    Piezas::etiqueta(this, Utilidades::obtenerCadenaIdioma("encuentra_sinonimo"), {240, 642}, estilo);
    estilo.color = eng::Color3B::black();
    labelPalabraBuscada = Piezas::etiqueta(this, "", {238, 568}, estilo);

    // Words and synonyms pair up by index, so the shorter list sets the limit: 7 words with 5
    // synonyms play 5 pairs.
    const size_t parejas = std::min(datosPartida->palabrasJuego5.size(), datosPartida->sinonimosJuego5.size());
    numParejas_ = static_cast<int>(std::min<size_t>(parejas, NUM_SINONIMOS));
    // Needs numParejas_, and fills the opciones that the listener and reordenar use below. It also
    // moves numSinonimo from 0 to 1, without which ponerSinonimo would show no first word.
    crearCasillas();
    std::vector<eng::Node*> tocables;
    for (eng::Sprite* opcion : opciones)
        if (opcion) tocables.push_back(opcion);
    listenerOpciones = Piezas::escucharBotones(
        tocables, [this](eng::Node* opcion, eng::Touch*) { return opcionPulsada(opcion); });

    ponerSinonimo();
    reordenar();
    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_5_sinonimos::crearCasillas() {
    Piezas::Estilo estilo;
    estilo.fuente = Piezas::BOLD;
    estilo.tamano = 32;
    estilo.caja = {374, 71};
    estilo.vertical = eng::TextVAlignment::Center;
    for (int k = 1; k <= numParejas_; ++k) {
        eng::Sprite* opcion = Piezas::imagen(this, "item_pal.png", {240, 100});
        opcion->setVisible(false);
        eng::Label* sinonimo =
            Piezas::etiqueta(opcion, datosPartida->sinonimosJuego5[static_cast<size_t>(k - 1)], {185, 37}, estilo);
        sinonimo->enableShadow({0, 0, 0, 255}, eng::Size(2, -2));
        opciones[static_cast<size_t>(k - 1)] = opcion;
    }
    numSinonimo = 1;
}

void MiniJuego_5_sinonimos::ponerSinonimo() {
    // After the final answer numSinonimo is numParejas_ + 1; the label then keeps its text instead
    // of the list being read past its end.
    if (numSinonimo < 1 || numSinonimo > numParejas_) return;
    labelPalabraBuscada->setString(datosPartida->palabrasJuego5[static_cast<size_t>(numSinonimo - 1)]);
}

std::span<int> MiniJuego_5_sinonimos::huecos(int ronda) {
    switch (ronda) {
        case 1:
            return huecosRonda1;
        case 2:
            return huecosRonda2;
        default:
            return huecosRonda3;
    }
}

template <class Fn>
void MiniJuego_5_sinonimos::opcionesDeRonda(int ronda, Fn fn) {
    const Ronda& r = datosRonda(ronda);
    // Entries past numParejas_ are null, so the range is cut there: with 5 pairs, round 2 visits
    // options 4 and 5.
    for (int k = r.primera; k <= std::min(r.ultima, numParejas_); ++k) fn(opciones[static_cast<size_t>(k - 1)]);
}

// Lays a round out once, on entering it, because damePos does not give slots back; a replay after
// a miss keeps the positions. Slot 2 of round 1 is at y = 180 + 100 * 2 = 380.
void MiniJuego_5_sinonimos::reordenar() {
    const float baseY = datosRonda(rondaActual).baseY;
    opcionesDeRonda(rondaActual, [&](eng::Sprite* opcion) {
        opcion->setPosition(X_OPCION, baseY + SEPARACION_HUECOS * static_cast<float>(damePos()));
    });
}

int MiniJuego_5_sinonimos::damePos() {
    const std::span<int> lista = huecos(rondaActual);
    if (std::find(lista.begin(), lista.end(), 0) == lista.end()) return 0;  // never: a round has its slots
    int i = 0;
    // Draws again until a free slot comes up; the check above makes sure there is one, or the loop
    // would not end.
    do {
        i = eng::nextRandom() % static_cast<int>(lista.size());
    } while (lista[static_cast<size_t>(i)] != 0);
    lista[static_cast<size_t>(i)] = 1;
    return i;
}

void MiniJuego_5_sinonimos::empezarJuego(eng::Node*) {
    eng::log("empezarJuego");
    // A match without pairs has nothing to ask: the play goes with 0.
    if (numParejas_ == 0) {
        mandarJugada(this);
        return;
    }
    juegoActivo = true;
    aceptaToques = true;
    opcionesDeRonda(1, [](eng::Sprite* opcion) { opcion->setVisible(true); });
    programarTiempo();
}

bool MiniJuego_5_sinonimos::opcionPulsada(eng::Node* opcion) {
    if (hayPopup || hayCargando || !juegoActivo || !aceptaToques || tiempo <= 0) return false;
    Utilidades::animacionBoton(opcion);
    // At a change of round, taps are accepted again after 0.3 s but the new options show after 0.5
    // s; in between they are hidden and refused here.
    if (!opcion->isVisible()) return false;
    opcionTocada = static_cast<eng::Sprite*>(opcion);
    const auto it = std::find(opciones.begin(), opciones.end(), opcion);
    // Entry k of opciones belongs to pair k + 1, so entry 4 is right only while numSinonimo is 5.
    if (static_cast<int>(it - opciones.begin()) + 1 == numSinonimo)
        animarAcierto();
    else
        animarFallo();
    return true;
}

void MiniJuego_5_sinonimos::animarAcierto() {
    eng::log("palabra acertada!!!!");
    Sonidos::sonarPuntos();
    ++puntos;
    guardarDatosTrampas();
    ponerPuntos();
    aceptaToques = false;
    opcionTocada->setPicture("item_pal_bien.png");

    const int n = numSinonimo;
    numSinonimo = n + 1;
    // Tested before the change of round, so a list that ends at pair 3 or 7 sends the play instead
    // of opening a round without options.
    if (n == numParejas_) {
        if (n == NUM_SINONIMOS) {
            eng::log("hemos ganadoo!!");
            puntos = PUNTOS_COMPLETO;
            guardarDatosTrampas();
            ponerPuntos();
        }
        mandarJugada(this);
    } else if (n == datosRonda(1).ultima || n == datosRonda(2).ultima) {
        // n is the pair just answered, so 3 leads to round 2. reordenar reads rondaActual, which
        // is why it is set first.
        rondaActual = rondaDe(n) + 1;
        reordenar();
        eng::afterDelay(this, DESPUES_RONDA, [this] { reiniciarRonda(this); });
    }
    // Due before the 0.5 s restart, so the answered box is gone when the new round's options
    // appear.
    eng::afterDelay(this, DESPUES_ACIERTO, [this] { ocultarSinonimo(this); });
}

void MiniJuego_5_sinonimos::animarFallo() {
    aceptaToques = false;
    Sonidos::sonarFalladar();
    opcionTocada->setPicture("item_pal_mal.png");
    // Each earlier pair was worth one point, so a miss on pair 6, in round 2, puts the score back
    // to 4 - 1 = 3.
    puntos = datosRonda(rondaActual).primera - 1;
    guardarDatosTrampas();
    ponerPuntos();
    eng::afterDelay(this, DESPUES_RONDA, [this] { reiniciarRonda(this); });
}

void MiniJuego_5_sinonimos::reiniciarRonda(eng::Node*) {
    if (numSinonimo < 1 || numSinonimo > numParejas_) return;
    rondaActual = rondaDe(numSinonimo);
    // After a miss on pair 6 this goes back to 4; on entering a new round it is already the first
    // pair and stays the same.
    numSinonimo = datosRonda(rondaActual).primera;
    opcionesDeRonda(rondaActual, [](eng::Sprite* opcion) {
        opcion->setPicture("item_pal.png");
        opcion->setVisible(true);
    });
    ponerSinonimo();
    aceptaToques = true;
}

void MiniJuego_5_sinonimos::ocultarSinonimo(eng::Node*) {
    if (opcionTocada) opcionTocada->setVisible(false);
    ponerSinonimo();
    aceptaToques = true;
}
