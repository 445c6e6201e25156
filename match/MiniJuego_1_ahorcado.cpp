// The hangman round: set-up, the keys, a letter typed, the solved and the lost word, and the next word.
#include "match/MiniJuego_1_ahorcado.h"

#include <fmt/format.h>

#include <vector>

#include "core/Constantes.h"
#include "core/MoveSlow.h"
#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"

namespace {

// The bunch's home: set at the start and again for each word, as a lost word leaves it at the
// bottom.
constexpr eng::Vec2 POS_GLOBOS{240, 580};
// Where the balloons fall to when the word is lost, and the tag of that fall.
constexpr eng::Vec2 POS_GLOBOS_CAIDOS{260, 0};
// Lets the next word stop the fall alone and leave the bunch's slow drift running.
constexpr int TAG_CAIDA_GLOBOS = 1;
// Where a balloon bursts, by the balloons left before the miss (5 down to 1).
constexpr eng::Vec2 EXPLOSIONES[] = {{275, 660}, {210, 660}, {180, 700}, {240, 740}, {290, 720}};
constexpr float Y_CASILLAS = 263;
constexpr float SEPARACION_CASILLAS = 46;
// Doubles as the mark of a used key: teclaTocada ignores keys at this opacity or below.
constexpr uint8_t OPACIDAD_USADA = 100;
constexpr eng::Color3B VERDE_ACIERTO{51, 255, 51};
constexpr eng::Color3B ROJO_FALLO{255, 51, 51};

// Only 'a' to 'z' change case.
char mayuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A tile's letter: upper case, regular 46 in a 64 x 64 box centred at (22, 29) inside the tile.
void ponerLetraCasilla(Casilla* casilla, char letra, const eng::Color3B& color) {
    Piezas::Estilo estilo;
    estilo.fuente = Piezas::REGULAR;
    estilo.tamano = 46;
    estilo.caja = {64, 64};
    estilo.vertical = eng::TextVAlignment::Center;
    estilo.color = color;
    Piezas::etiqueta(casilla, std::string(1, mayuscula(letra)), {22, 29}, estilo);
}

}  // namespace

bool MiniJuego_1_ahorcado::init(DatosPartida* datos) {
    // The set-up below reads datosPartida directly, so it must not run when the base refuses the
    // data.
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

void MiniJuego_1_ahorcado::ponerDatosPartida() {
    Piezas::imagen(this, "fondo_juego_1.jpg", {240, 575});
    Piezas::imagen(this, "fondo_teclado_j1.jpg", {240, 180}, 1);
    MiniJuego_0_BASE::ponerDatosPartida(true, false, 0);
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    Utilidades::crearFicheroPlist("explosion_globos.plist");
    labelPuntos->setPosition(403, 763);
    labelTiempo->setPosition(57, 412);
    numJuego = 1;
    // Keys stay dead until reiniciamosNuevaPalabra has laid out the first word.
    juegoActivo = false;
    vidas = VIDAS;
    // reiniciamosNuevaPalabra adds one before reading the list, so the first word is index 0.
    numPalabra = -1;
    // Must be above zero before the first word, or reiniciamosNuevaPalabra returns at once.
    tiempo = TIEMPO_AHORCADO;

    Piezas::Estilo tema;
    tema.fuente = Piezas::BOLD;
    tema.tamano = 34;
    tema.caja = {440, 60};
    tema.vertical = eng::TextVAlignment::Center;
    Piezas::etiqueta(this, datosPartida->temaJuego1, {240, 330}, tema, 1);

    globos = Piezas::imagen(this, "globlos_5.png", POS_GLOBOS);
    globos->runAction(MoveSlow::create(60));

    std::vector<eng::Node*> teclasTocables(teclas.begin(), teclas.end());
    // Listened to with the others, but it matches no entry of teclas, so it never gives a letter;
    // ponerTecladoColor hides it.
    teclasTocables.push_back(teclaBorrar);
    Piezas::escucharBotones(teclasTocables, [this](eng::Node* tecla, eng::Touch*) { return teclaTocada(tecla); });

    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_1_ahorcado::empezarJuego(eng::Node*) {
    eng::log("empezarJuego");
    programarTiempo();
    reiniciamosNuevaPalabra(this);
}

bool MiniJuego_1_ahorcado::teclaTocada(eng::Node* tecla) {
    if (hayPopup || hayCargando || !juegoActivo) return false;
    // A used key takes the touch without effect, so the same wrong letter cannot burst a second
    // balloon.
    if (tecla->getOpacity() <= OPACIDAD_USADA) return true;
    Utilidades::animacionBoton(tecla);
    // Dimmed before the letter is played: a letter that ends the word relights all keys, and
    // dimming afterwards would leave this one dark.
    tecla->setOpacity(OPACIDAD_USADA);
    for (size_t i = 0; i < teclas.size(); ++i)
        if (teclas[i] == tecla) ponerLetra(static_cast<char>('a' + i));
    return true;
}

void MiniJuego_1_ahorcado::ponerLetra(char letra) {
    bool encontrada = false;
    for (size_t i = 0; i < palabraCorrecta.size() && i < casillas.size(); ++i) {
        // Exact comparison, without folding case, so the list's words must be in lower case to be
        // solvable. There is no early exit: in "casa" the 'a' fills tiles 1 and 3.
        if (palabraCorrecta[i] != letra) continue;
        eng::log("letra SI encontrada %c", letra);
        Casilla* casilla = casillas.at(i);
        ponerLetraCasilla(casilla, letra, Constantes::GRIS);
        casilla->letra = letra;
        // State 2 makes the tile count as filled in comprobarPalabraAcertada.
        casilla->estado = 2;
        encontrada = true;
    }
    if (!encontrada) {
        eng::log("letra NO encontrada %c", letra);
        animarFallo();
        return;
    }
    if (!comprobarPalabraAcertada()) return;
    eng::log("palabra acertada!!!!");
    Sonidos::sonarPuntos();
    // Added before guardarDatosTrampas, so the saved play includes this word.
    puntos += PUNTOS_PALABRA;
    mostrarPalabra(VERDE_ACIERTO);
    guardarDatosTrampas();
    ponerPuntos();
    ponerTecladoColor();
    animarAcierto();
}

// Joins the letters of the filled tiles and compares them with the word. With only the 'a' of
// "casa" found this gives "aa", so it is not solved yet.
bool MiniJuego_1_ahorcado::comprobarPalabraAcertada() {
    std::string puestas;
    for (Casilla* casilla : casillas)
        if (casilla->estado == 1 || casilla->estado == 2) puestas += casilla->letra;
    return puestas == palabraCorrecta;
}

void MiniJuego_1_ahorcado::mostrarPalabra(const eng::Color3B& tinte) {
    for (size_t i = 0; i < casillas.size() && i < palabraCorrecta.size(); ++i) {
        Casilla* casilla = casillas.at(i);
        // Letters already guessed are removed first, or they would be drawn twice.
        casilla->removeAllChildrenWithCleanup(true);
        ponerLetraCasilla(casilla, palabraCorrecta[i], eng::Color3B::black());
        casilla->setColor(tinte);
    }
}

void MiniJuego_1_ahorcado::animarAcierto() {
    siguientePalabraEnUnSegundo();
}

void MiniJuego_1_ahorcado::siguientePalabraEnUnSegundo() {
    // Blocks the keys during the pause; the clock is not stopped. If it runs out meanwhile,
    // reiniciamosNuevaPalabra starts nothing.
    juegoActivo = false;
    eng::afterDelay(this, 1, [this] { reiniciamosNuevaPalabra(this); });
}

void MiniJuego_1_ahorcado::animarFallo() {
    // The index runs from 0 with 5 balloons left to 4 with the last one; the check keeps it inside
    // the table.
    if (vidas >= 1 && vidas <= VIDAS)
        Utilidades::mostrarAnimacion(this, "explosion_globos", EXPLOSIONES[VIDAS - vidas], 9, 0.1f, 10);
    Sonidos::sonarExplotaGlobo();
    --vidas;
    // Uses the count after the miss: the first wrong letter shows "globlos_4.png", the fifth
    // "globlos_0.png".
    globos->setPicture(fmt::format("globlos_{}.png", vidas));
    if (vidas > 0) return;

    // The word is lost: the balloons fall and the word shows in red.
    eng::Action* caida = eng::MoveTo::create(1, POS_GLOBOS_CAIDOS);
    caida->setTag(TAG_CAIDA_GLOBOS);
    globos->runAction(caida);
    Sonidos::sonarCaerGlobos();
    ponerTecladoColor();
    // Shown again by reiniciamosNuevaPalabra.
    if (capaTeclado) capaTeclado->setVisible(false);
    mostrarPalabra(ROJO_FALLO);
    siguientePalabraEnUnSegundo();
}

void MiniJuego_1_ahorcado::reiniciamosNuevaPalabra(eng::Node*) {
    // After time-up (or the play sent) no word starts.
    if (tiempo <= 0) return;
    if (capaTeclado) capaTeclado->setVisible(true);
    ++numPalabra;
    const std::vector<std::string>& palabras = datosPartida->palabrasJuego1;
    eng::log("numpalabra %d de total %zu", numPalabra, palabras.size());
    // With three words the fourth call reaches index 3 and sends the play. An empty list does so
    // on the first call.
    if (numPalabra < 0 || static_cast<size_t>(numPalabra) >= palabras.size()) {
        eng::log("ya no quedan palabras");
        if (capaTeclado) {
            capaTeclado->setVisible(false);
            capaTeclado->setPositionY(Y_FUERA_TECLADO);
        }
        mandarJugada(this);
        return;
    }
    eliminarCasillas();
    palabraCorrecta = palabras[static_cast<size_t>(numPalabra)];
    eng::log("correcta %s", palabraCorrecta.c_str());
    const float x0 = static_cast<float>(damePosInicialCasilla(palabraCorrecta));
    for (size_t i = 0; i < palabraCorrecta.size(); ++i) {
        Casilla* casilla = Casilla::create("espacio_respuesta.png");
        // Tiles sit 46 apart: from x0 = 100 they fall at 100, 146, 192 and so on.
        casilla->setPosition(x0 + SEPARACION_CASILLAS * static_cast<float>(i), Y_CASILLAS);
        addChild(casilla, 1);
        casillas.pushBack(casilla);
    }
    vidas = VIDAS;
    // Stopped before the position is reset, otherwise a fall still running would pull the bunch
    // down again.
    globos->stopActionByTag(TAG_CAIDA_GLOBOS);
    globos->setPosition(POS_GLOBOS);
    globos->setPicture("globlos_5.png");
    ponerTecladoColor();
    // Last, so no key is accepted before the tiles and the five balloons are in place.
    juegoActivo = true;
}

void MiniJuego_1_ahorcado::ponerTecladoColor() {
    // No deleting in this round: a letter counts as soon as it is touched.
    if (teclaBorrar) teclaBorrar->setVisible(false);
    for (eng::Sprite* tecla : teclas)
        if (tecla) tecla->setOpacity(255);
}
