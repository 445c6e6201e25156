// Discover the word: set-up with the grid and its shuffle, one word after another in empty tiles, the keys and
// the delete key, the check of a full row, the pass, and the end when every word is found (time-up is the
// framework's).
#include "match/MiniJuego_6_descubre.h"

#include <algorithm>
#include <vector>

#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Seams.h"
#include "match/UtilidadesRonda.h"

namespace {

// The grid: rows from the top, columns from the left, before the shuffle.
constexpr float Y_FILAS[] = {515, 470, 421};
constexpr float X_COLUMNAS[] = {90, 236, 380};
// The pairs share no cell, so four swaps move eight cells and a full grid keeps one in place.
constexpr int PARES_BARAJADOS = 4;
constexpr float SEPARACION = 46;
constexpr float ESPERA_NUEVA = 1.0f;
constexpr const char* CASILLA_VACIA = " ";

}  // namespace

eng::Scene* MiniJuego_6_descubre::createScene(DatosPartida* datos) {
    return escenaDeRonda<MiniJuego_6_descubre>(datos);
}

MiniJuego_6_descubre* MiniJuego_6_descubre::create(DatosPartida* datos) {
    return eng::makeAutoreleased<MiniJuego_6_descubre>(datos);
}

bool MiniJuego_6_descubre::init(DatosPartida* datos) {
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

int MiniJuego_6_descubre::numCeldas() const {
    return static_cast<int>(std::min<size_t>(NUM_PALABRAS, datosPartida->palabrasJuego6.size()));
}

void MiniJuego_6_descubre::ponerDatosPartida() {
    // Has to come first: numCeldas sizes the grid from the word list.
    UtilidadesRonda::leerPreguntas(datosPartida->juego6, datosPartida->temasJuego6, datosPartida->palabrasJuego6);
    Piezas::imagen(this, "fondo_juego_6.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(true, true, 75);
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    labelPuntos->setPosition(394, 747);
    labelTiempo->setPosition(69, 745);
    juegoActivo = false;
    numJuego = 6;
    tiempo = TIEMPO;
    vidas = 5;
    // reiniciamosNuevaPalabra steps forward before it looks, so -1 makes word 0 the first
    // candidate.
    numPalabra = -1;

    labelDefinicion = Piezas::etiqueta(this, "", {240, 625},
                                       {.fuente = Piezas::REGULAR,
                                        .tamano = 24,
                                        .caja = {400, 180},
                                        .vertical = eng::TextVAlignment::Center,
                                        .color = eng::Color3B::black()});
    btPasar = Piezas::imagen(this, "bt_azul.png", {240, 44});
    Piezas::etiqueta(btPasar, "PASAR", Piezas::BOLD, 26, {82, 37});

    const Piezas::Estilo celda{.fuente = Piezas::BOLD, .tamano = 24};
    for (int k = 0; k < numCeldas(); ++k) {
        // Cells fill row by row: word 5 goes to column 5 % 3 = 2 and row 5 / 3 = 1, at (380, 470).
        // A word that jugable rejects still gets its cell, which keeps cell and word indexes
        // equal.
        const std::string inicio =
            UtilidadesRonda::primerasLetras(datosPartida->palabrasJuego6[static_cast<size_t>(k)], 3);
        labelsInicio.pushBack(Piezas::etiqueta(this, inicio, {X_COLUMNAS[k % 3], Y_FILAS[k / 3]}, celda, 1));
    }
    reordenar();
    palabrasAcertadas.fill(0);

    std::vector<eng::Node*> teclado(teclas.begin(), teclas.end());
    teclado.push_back(teclaBorrar);
    Piezas::escucharBotones(teclado, [this](eng::Node* tecla, eng::Touch*) { return tocarTecla(tecla); });
    listenerPasar = Piezas::escucharBotones({btPasar}, [this](eng::Node*, eng::Touch*) { return tocarPasar(); });

    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_6_descubre::reordenar() {
    // The call receives a copy of the list, so labelsInicio keeps its order and ponerLetra can
    // still find a word's cell by the word's index, wherever it is drawn.
    UtilidadesRonda::intercambiarPares(std::vector<eng::Node*>(labelsInicio.begin(), labelsInicio.end()),
                                       PARES_BARAJADOS);
}

void MiniJuego_6_descubre::empezarJuego(eng::Node*) {
    programarTiempo();
    reiniciamosNuevaPalabra(this);
}

// ---- the words

bool MiniJuego_6_descubre::jugable(int k) const {
    // The length is in bytes, since a tile is laid out for each byte. An empty word would have no
    // tile to fill and could not be solved.
    if (k < 0 || k >= numCeldas()) return false;
    const size_t n = datosPartida->palabrasJuego6[static_cast<size_t>(k)].size();
    return n >= 1 && n <= MAX_CASILLAS;
}

int MiniJuego_6_descubre::pendientes() const {
    int n = 0;
    // Runs to NUM_PALABRAS even for a shorter list, because jugable rejects the indexes past its
    // end.
    for (int k = 0; k < NUM_PALABRAS; ++k) n += pendiente(k) ? 1 : 0;
    return n;
}

void MiniJuego_6_descubre::reiniciamosNuevaPalabra(eng::Node*) {
    // After time-up (or the play sent) no word starts.
    if (tiempo <= 0) return;
    // Nothing left to play (a list without a word that fits): the round ends.
    if (pendientes() == 0) {
        mandarJugada(this);
        return;
    }
    // Steps at least once and wraps, so a passed word returns after the other pending ones: with
    // nine cells, 8 is followed by 0. The check above guarantees a pending word; without it the
    // loop would not end, and an empty list would mean a modulo by zero.
    do numPalabra = (numPalabra + 1) % numCeldas();
    while (!pendiente(numPalabra));
    // ponerLetra hides the button after a find; it comes back only while there is another word to
    // pass to.
    if (pendientes() >= 2) btPasar->setVisible(true);
    if (capaTeclado) capaTeclado->setVisible(true);
    // The old row goes before new tiles are added, because ponerLetra takes tile i as letter i of
    // the word.
    eliminarCasillasYLetras();

    const auto k = static_cast<size_t>(numPalabra);
    palabraActual.clear();
    palabraCorrecta = datosPartida->palabrasJuego6[k];
    labelDefinicion->setString(k < datosPartida->temasJuego6.size() ? datosPartida->temasJuego6[k] : "");
    const Piezas::Estilo letra{.fuente = Piezas::REGULAR,
                               .tamano = 46,
                               .caja = {64, 64},
                               .vertical = eng::TextVAlignment::Center,
                               .color = eng::Color3B::black()};
    const auto x0 = static_cast<float>(damePosInicialCasilla(palabraCorrecta));
    for (size_t i = 0; i < palabraCorrecta.size(); ++i) {
        const eng::Vec2 punto(x0 + SEPARACION * static_cast<float>(i), Y_CASILLAS);
        Casilla* casilla = Casilla::create("espacio_respuesta.png");
        casilla->setPosition(punto);
        casilla->estado = 0;
        addChild(casilla);
        casilla->labelLetra = Piezas::etiqueta(this, CASILLA_VACIA, punto, letra, 1);
        casillas.pushBack(casilla);
    }
    juegoActivo = true;
}

// ---- keys

bool MiniJuego_6_descubre::tocarTecla(eng::Node* tecla) {
    if (hayPopup || hayCargando || !juegoActivo) return false;
    Utilidades::animacionBoton(tecla);
    if (tecla == teclaBorrar) {
        borrarLetra();
        return true;
    }
    for (size_t i = 0; i < teclas.size(); ++i)
        if (teclas[i] == tecla) ponerLetra(static_cast<char>('a' + i));
    return true;
}

void MiniJuego_6_descubre::ponerLetra(char letra) {
    const std::string& palabra = palabraCorrecta;
    // A full row takes no more letters, so a wrong one has to be shortened with the delete key
    // before it can be checked again.
    if (palabraActual.size() >= palabra.size()) return;
    // Filled tiles form an unbroken run from the left, one for each letter of palabraActual. Any
    // change here or in borrarLetra must keep tocada and palabraActual in step.
    size_t i = 0;
    while (i < casillas.size() && casillas.at(i)->tocada) ++i;
    if (i >= palabra.size() || i >= casillas.size()) return;
    const char mayuscula = UtilidadesRonda::mayusculas(std::string(1, letra))[0];
    palabraActual += mayuscula;
    Casilla* casilla = casillas.at(i);
    casilla->letra = mayuscula;
    casilla->tocada = true;
    if (casilla->labelLetra) casilla->labelLetra->setString(std::string(1, mayuscula));
    if (i != palabra.size() - 1) return;

    std::vector<eng::Node*> fila(casillas.begin(), casillas.end());
    // The comparison is exact and typed letters are upper case, so the listed word has to be in
    // upper case to match.
    if (palabraActual != palabra) {
        Sonidos::sonarFalladar();
        UtilidadesRonda::parpadear(fila, {255, 0, 0});
        return;
    }
    Sonidos::sonarPuntos();
    puntos += PUNTOS_PALABRA;
    guardarDatosTrampas();
    ponerPuntos();
    btPasar->setVisible(false);
    // Marked before animarAcierto, whose count of pending words decides whether the round ends.
    palabrasAcertadas[static_cast<size_t>(numPalabra)] = 1;
    eng::Label* celda = labelsInicio.at(static_cast<size_t>(numPalabra));
    celda->setString(palabraActual);
    Piezas::imagen(this, "acertada_juego_6.png", celda->getPosition());
    animarAcierto();
}

void MiniJuego_6_descubre::borrarLetra() {
    if (palabraActual.empty()) return;
    // The decrement inside the condition lets the unsigned index reach 0 without wrapping: with
    // three letters typed, the search starts at tile 2, the last one filled.
    for (size_t i = std::min(palabraActual.size(), casillas.size()); i-- > 0;) {
        Casilla* casilla = casillas.at(i);
        if (!casilla->tocada) continue;
        casilla->tocada = false;
        casilla->letra = ' ';
        if (casilla->labelLetra) casilla->labelLetra->setString(CASILLA_VACIA);
        palabraActual.pop_back();
        return;
    }
}

void MiniJuego_6_descubre::animarAcierto() {
    // Keys and PASAR are refused during the 1 s wait, until reiniciamosNuevaPalabra has laid out
    // the next row.
    juegoActivo = false;
    std::vector<eng::Node*> fila(casillas.begin(), casillas.end());
    UtilidadesRonda::parpadear(fila, {0, 255, 0});
    if (pendientes() == 0) {
        if (capaTeclado) {
            capaTeclado->setVisible(false);
            capaTeclado->setPositionY(Y_FUERA_TECLADO);
        }
        // Added before the play is sent: nine words found give 9 * 2 + 2 = 20.
        puntos += PUNTOS_TODAS;  // the label keeps the score without this bonus
        btPasar->setVisible(false);
        mandarJugada(this);
        return;
    }
    // If the time runs out during the wait, the check of tiempo in reiniciamosNuevaPalabra keeps
    // the next word from starting.
    eng::afterDelay(this, ESPERA_NUEVA, [this] { reiniciamosNuevaPalabra(this); });
}

bool MiniJuego_6_descubre::tocarPasar() {
    if (hayPopup || hayCargando || !juegoActivo || !btPasar->isVisible()) return false;
    // The passed word is not marked as found, so it stays pending and its typed letters are
    // dropped.
    reiniciamosNuevaPalabra(this);
    return true;
}
