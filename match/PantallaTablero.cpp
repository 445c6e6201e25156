// The rosco board: building the wheel, laying out each word, typing, validating (hit, or miss with its popup),
// passing, and the review of the questions after the result.
#include "match/PantallaTablero.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CamposJson.h"
#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {

// The wheel, clockwise from the top, by question index.
constexpr std::array<eng::Vec2, PantallaTablero::NUM_LETRAS_ROSCO> POSICIONES_LETRAS = {{
    {240, 753}, {284, 748}, {325, 731}, {360, 704}, {388, 669}, {404, 628}, {411, 584}, {406, 539},
    {388, 498}, {361, 463}, {324, 435}, {284, 419}, {240, 414}, {194, 420}, {154, 435}, {119, 463},
    {91, 498},  {73, 539},  {68, 584},  {73, 628},  {91, 669},  {119, 704}, {154, 731}, {195, 748},
}};
// letraEnRueda draws the wheel's pictures at this scale, while ponerPalabra sets the marker to
// scale 1, so the current letter stands out larger on its slot.
constexpr float ESCALA_LETRA = 0.53f;
// The answer tiles' row and spacing.
constexpr eng::Vec2 FILA_CASILLAS{46, 335};
// The validate button dim and lit.
constexpr uint8_t OPACIDAD_APAGADO = 100, OPACIDAD_LUCE = 255;

// What follows a validation, in seconds from the tap: the next word after a hit or a miss; the miss popup shows,
// stays, then slides away.
struct Esperas {
    float acierto, fallo;
    float popupFallo, popupQuieto, popupSalida;
};
// The times hang together: popupFallo + popupQuieto = 0.5 + 2.5 = 3.0 = fallo, so after a miss the
// clock resumes at the moment the next word is laid out. Change one and the others must follow, or
// time runs with no word to type. The slide-out then lasts from 3.0 to 4.5 s, over the new word.
constexpr Esperas ESPERAS{1.0f, 3.0f, 0.5f, 2.5f, 1.5f};

constexpr int Z_MARCA = 1, Z_POPUP_FALLO = 100;
const eng::Color3B VERDE_ACIERTO{51, 255, 51}, ROJO_FALLO{255, 51, 51};

// These words are spliced into the picture names by imagenLetra and pintarLetra, so they must
// match the picture files, not only each other.
const char* const AZUL = "azul";
const char* const VERDE = "verde";
const char* const ROJO = "rojo";
// The Spanish letter, lower and upper case.
constexpr std::string_view ENIE = "\xC3\xB1";
constexpr std::string_view ENIE_MAYUSCULA = "\xC3\x91";

// x of the first answer tile by the word's length in bytes, 3 to 10; 0 for any other length.
float xPrimeraCasilla(size_t n) {
    // The start moves left by about 23, half the tile spacing of 46, for each extra tile, which
    // keeps the row centred near x = 240. Three tiles stand at 196, 242 and 288; ten run from 33
    // to 33 + 9 * 46 = 447.
    constexpr std::array<float, 11> X0 = {0, 0, 0, 196, 170, 145, 123, 100, 77, 55, 33};
    return n < X0.size() ? X0[n] : 0;
}

std::string empiezaPor(std::string_view letra) {
    return fmt::format("Empieza por {}:", letra);
}
std::string contieneLa(std::string_view letra) {
    return fmt::format("Contiene la {}:", letra);
}

Piezas::Estilo estilo(const char* fuente, float tamano, eng::Size caja,
                      eng::TextVAlignment vertical = eng::TextVAlignment::Center) {
    Piezas::Estilo e;
    e.fuente = fuente;
    e.tamano = tamano;
    e.caja = caja;
    e.vertical = vertical;
    return e;
}

}  // namespace

// ---- scene and set-up

eng::Scene* PantallaTablero::createScene(DatosPartida* datos, bool jugarSolo) {
    return escenaDeRondaEn<PantallaTablero>(eng::Scene::createWithPhysics(), datos, jugarSolo);
}

bool PantallaTablero::init(DatosPartida* datos, bool solo) {
    // The board is built only once the round's own set-up has succeeded; on failure none of its
    // nodes are created.
    if (!initRonda(datos)) return false;
    ponerDatosPartida(solo);
    return true;
}

std::string PantallaTablero::imagenLetra(const std::string& color, const std::string& letra) {
    if (letra.empty()) return "";
    const char c = letra[0];
    if (c >= 'A' && c <= 'Z') return fmt::format("rosco_letra_{}_{}.png", color, static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') return fmt::format("rosco_letra_{}_{}.png", color, c);
    // The ñ takes two bytes, so the one-byte ranges above cannot match it and the whole first code
    // point is compared. Both cases end in the lower-case file name.
    const std::string_view primera = eng::utf8::firstCodePoints(letra, 1);
    if (primera == ENIE || primera == ENIE_MAYUSCULA) return fmt::format("rosco_letra_{}_{}.png", color, ENIE);
    return "";
}

int PantallaTablero::tiempoInicial(const std::vector<std::string>& segundos) {
    constexpr int64_t MIN = std::numeric_limits<int>::min(), MAX = std::numeric_limits<int>::max();
    // The sum is kept in 64 bits and clamped only at the end, so large texts cannot overflow on
    // the way. Texts 10, 5, 0 and 20 give 180 + 35 = 215; a single 2147483647 gives 2147483827,
    // cut back to 2147483647.
    int64_t total = TIEMPO_ROSCO;
    for (const std::string& texto : segundos) total += CamposJson::leerEntero(texto, MIN, MAX);
    return static_cast<int>(std::clamp(total, MIN, MAX));
}

void PantallaTablero::pintarLetra(eng::Sprite* sprite, const std::string& color, const std::string& letra) {
    // The marker sprite is repainted for each word, so a letter drawn for an earlier fallback
    // picture has to go first, or it would stay on top of the new one.
    sprite->removeChildByTag(TAG_LETRA_DIBUJADA);
    const std::string imagen = imagenLetra(color, letra);
    if (!imagen.empty()) {
        sprite->setPicture(imagen);
        return;
    }
    sprite->setPicture(fmt::format("rosco_letra_{}.png", color));
    // The size is read after setPicture because the letter is centred on, and scaled to, the
    // fallback picture just set: its font is 60% of the picture's height.
    const eng::Size tam = sprite->getContentSize();
    Piezas::etiqueta(sprite, eng::utf8::sanitize(letra), {tam.width / 2, tam.height / 2},
                     estilo(Piezas::BOLD, tam.height * 0.6f, tam))
        ->setTag(TAG_LETRA_DIBUJADA);
}

// Used both for the blue wheel and for the green or red cover of an answered letter. It reads
// preguntas_ and posicionesLetras at k, so both must already be filled for that slot.
eng::Sprite* PantallaTablero::letraEnRueda(const std::string& color, int k) {
    eng::Sprite* letra = eng::Sprite::create();
    pintarLetra(letra, color, preguntas_.at(static_cast<size_t>(k))->letra);
    letra->setPosition(posicionesLetras[static_cast<size_t>(k)]);
    letra->setScale(ESCALA_LETRA);
    addChild(letra);
    return letra;
}

void PantallaTablero::ponerDatosPartida(bool solo) {
    Piezas::imagen(this, "fondo_tablero.jpg", {240, 400});
    posLetraActual = 0;
    // This has to precede the loop below, where letraEnRueda takes each letter's place from it.
    posicionesLetras = POSICIONES_LETRAS;

    // The wheel holds 24 letters: questions past the 24th have no place on it.
    if (datosPartida->rosco.size() > NUM_LETRAS_ROSCO)
        eng::log("Rosco con %d preguntas: solo caben %d", static_cast<int>(datosPartida->rosco.size()),
                 NUM_LETRAS_ROSCO);
    for (Pregunta* pregunta : datosPartida->rosco) {
        if (posLetraActual == NUM_LETRAS_ROSCO) break;
        datosPartida->temas.push_back(pregunta->definicion);
        datosPartida->palabras.push_back(pregunta->palabra);
        datosPartida->letras.push_back(pregunta->letra);
        // The question goes in before its picture is made, since letraEnRueda looks it up by slot.
        // Filling both lists in the same pass keeps their indices equal, which revisar relies on
        // to get from a tapped letter to its question.
        preguntas_.pushBack(pregunta);
        letrasRosco.pushBack(letraEnRueda(AZUL, posLetraActual));
        ++posLetraActual;
    }
    // Slots without a question count as answered, so the end test fits any number of them.
    for (size_t k = preguntas_.size(); k < estadoLetras.size(); ++k) estadoLetras[k] = SIN_PREGUNTA;

    // The build loop used this as its running index; play starts again from the first letter.
    posLetraActual = 0;
    aciertos = 0;
    fallos = 0;
    numJuego = -1;
    roscoTerminado = false;

    // The base set-up comes before the lines that take down its points label and replace its clock
    // label.
    MiniJuego_0_BASE::ponerDatosPartida(true, true, 75);
    jugarSolo = solo;

    labelPuntos->removeFromParentAndCleanup(true);
    labelPuntos = nullptr;
    // The clock's value must be known before ponerElementos, which writes it into the new label.
    tiempo = tiempoInicial(datosPartida->segundos1);
    ponerElementos();

    // No 3-2-1 on the board: the clock runs from the start.
    programarTiempo();

    std::vector<eng::Node*> tocables(teclas.begin(), teclas.end());
    tocables.insert(tocables.end(), {teclaBorrar, btValidar, btPasarPalabra});
    // The wheel letters listen from the start although they act only in the review: during play
    // tocar finds no key equal to them and does nothing.
    tocables.insert(tocables.end(), letrasRosco.begin(), letrasRosco.end());
    Piezas::escucharBotones(tocables, [this](eng::Node* nodo, eng::Touch*) { return tocar(nodo); });

    guardarDatosTrampasTablero();
    ponerPalabra(this);
}

void PantallaTablero::ponerElementos() {
    using Piezas::BOLD;
    using Piezas::REGULAR;
    // The board's own clock label takes the place of the base's in the same field, so whatever
    // writes through labelTiempo reaches the new one.
    labelTiempo->removeFromParentAndCleanup(true);
    labelTiempo = Piezas::etiqueta(this, fmt::format("{}", tiempo), {395, 756},
                                   estilo(BOLD, 44, {120, 70}, eng::TextVAlignment::Top));
    labelEmpiezaPor = Piezas::etiqueta(this, "", {240, 690}, estilo(BOLD, 24, {180, 50}));
    labelDefinicion =
        Piezas::etiqueta(this, "", {240, 570}, estilo(REGULAR, 20, {225, 190}, eng::TextVAlignment::Top));

    btValidar = Piezas::imagen(this, "bt_verde.png", {345, 44});
    // The opacity is also the button's state: tocar validates only at OPACIDAD_LUCE, so a dim
    // button ignores taps until the last tile is filled.
    btValidar->setOpacity(OPACIDAD_APAGADO);
    labelValidar = Piezas::etiqueta(btValidar, "VALIDAR", {85, 37}, estilo(BOLD, 30, {174, 50}));
    labelValidar->setOpacity(OPACIDAD_APAGADO);
    btPasarPalabra = Piezas::imagen(this, "bt_azul.png", {135, 44});
    Piezas::etiqueta(btPasarPalabra, "PASAR", {85, 37}, estilo(BOLD, 30, {174, 50}));

    labelAciertos = Piezas::etiqueta(this, "0", {433, 420}, estilo(BOLD, 30, {225, 190}));
    labelFallos = Piezas::etiqueta(this, "0", {45, 420}, estilo(BOLD, 30, {225, 190}));
    for (eng::Label* contador : {labelAciertos, labelFallos}) contador->enableShadow({0, 0, 0, 255}, {2, -2}, 0);

    // One marker serves the whole game; it has no picture until ponerPalabra paints it and moves
    // it to the current slot.
    marcaLetraActual = eng::Sprite::create();
    addChild(marcaLetraActual, Z_MARCA);
}

// ---- the next word

void PantallaTablero::ponerPalabra(eng::Node*) {
    // Time-up or leaving the board ended the rosco meanwhile: its own road clears the board.
    if (terminado_) return;
    esperandoPalabra_ = false;
    resaltarBTvalidar(false);
    eliminarCasillasYLetras();
    if (todasCompletadas()) {
        // Stopping the clock also sets terminado_, so a later call of this method returns at its
        // first line and the end is not reached twice.
        pararTiempo();
        mostramosDatosFinalRosco(nullptr);
        return;
    }

    // Validating or passing the last letter leaves the index one past the questions: with 24 of
    // them, 23 becomes 24 and wraps to 0 here. The index must be in range before the state is read
    // below.
    if (posLetraActual >= numPreguntas()) posLetraActual = 0;
    // First slot from `desde` on whose state is 0, or -1. Hits (1), misses (2) and slots without a
    // question (-1) are all skipped; a start of 24 runs no pass and gives -1.
    auto abierta = [this](int desde) {
        for (int i = desde; i < NUM_LETRAS_ROSCO; ++i)
            if (estadoLetras[static_cast<size_t>(i)] == 0) return i;
        return -1;
    };
    // The search goes to the end of the wheel first, then from the top. With slots 22 and 23
    // answered and 3 the first open one, index 22 gives abierta(23) = -1 and then abierta(0) = 3.
    // The end test above has already returned if no letter is open, so the second search finds
    // one.
    if (estadoLetras[static_cast<size_t>(posLetraActual)] != 0) {
        const int despues = abierta(posLetraActual + 1);
        posLetraActual = despues >= 0 ? despues : abierta(0);
    }
    const Pregunta* pregunta = preguntas_.at(static_cast<size_t>(posLetraActual));
    palabraActual = pregunta->palabra;

    // The hint comes from comparing the word's first code point with the question's letter, byte
    // for byte, so case counts: CASA with C gives "Empieza por C:", BOXEO with X gives "Contiene
    // la X:".
    const std::string_view primera = eng::utf8::firstCodePoints(palabraActual, 1);
    labelEmpiezaPor->setString(primera == pregunta->letra ? empiezaPor(primera) : contieneLa(pregunta->letra));
    labelDefinicion->setString(fmt::format("{}", pregunta->definicion));

    // One tile per byte, because a tile stores a single char and the typed word is compared with
    // the answer byte by byte.
    ponerCasillas(palabraActual.size());

    pintarLetra(marcaLetraActual, AZUL, pregunta->letra);
    marcaLetraActual->setPosition(posicionesLetras[static_cast<size_t>(posLetraActual)]);
    marcaLetraActual->setScale(1);
}

void PantallaTablero::ponerCasillas(size_t n) {
    const float x0 = xPrimeraCasilla(n);
    Piezas::Estilo letra = estilo(Piezas::REGULAR, 46, {64, 64});
    letra.color = eng::Color3B::black();
    for (size_t i = 0; i < n; ++i) {
        // Tile i stands 46 further right than the one before: five tiles stand at 145, 191, 237,
        // 283 and 329.
        const eng::Vec2 pos{x0 + FILA_CASILLAS.x * static_cast<float>(i), FILA_CASILLAS.y};
        Casilla* casilla = Casilla::create("espacio_respuesta.png");
        casilla->setPosition(pos);
        casilla->tocada = false;
        casilla->letra = ' ';
        addChild(casilla);
        // The letter is a child of the board at the tile's position, not of the tile, so removing
        // a tile does not by itself remove its letter.
        casilla->labelLetra = Piezas::etiqueta(this, " ", pos, letra);
        casillas.pushBack(casilla);
    }
}

// ---- typing

void PantallaTablero::ponerLetra(char letra) {
    if (palabraActual.empty()) return;
    // Typing fills from the left and borrarLetra empties from the right, so the filled tiles are
    // always an unbroken run from the first. That is why filling the last tile is enough to light
    // the button. With the row full the loop ends and the key does nothing.
    for (size_t i = 0; i < casillas.size(); ++i) {
        Casilla* casilla = casillas.at(i);
        if (casilla->tocada) continue;
        casilla->tocada = true;
        // The answer is compared exactly, so the case stored here decides whether the word can
        // match.
        casilla->letra = (letra >= 'a' && letra <= 'z') ? static_cast<char>(letra - 'a' + 'A') : letra;
        casilla->labelLetra->setString(std::string(1, casilla->letra));
        if (i + 1 == casillas.size()) resaltarBTvalidar(true);
        return;
    }
}

void PantallaTablero::borrarLetra() {
    // The test comes before the decrement, so the unsigned index visits size - 1 down to 0 without
    // wrapping, and an empty row makes no pass.
    for (size_t i = casillas.size(); i-- > 0;) {
        Casilla* casilla = casillas.at(i);
        if (!casilla->tocada) continue;
        casilla->tocada = false;
        casilla->letra = ' ';
        casilla->labelLetra->setString(" ");
        // Only emptying the last tile turns a complete word into an incomplete one; for the others
        // the button is already dim.
        if (i + 1 == casillas.size()) resaltarBTvalidar(false);
        return;
    }
}

void PantallaTablero::resaltarBTvalidar(bool resaltar) {
    // Stopping the pulse can leave the button at any size in between, hence the reset to 1. It
    // also keeps a second call from running two pulses at once.
    btValidar->stopAllActions();
    btValidar->setScale(1);
    btValidar->setOpacity(resaltar ? OPACIDAD_LUCE : OPACIDAD_APAGADO);
    labelValidar->setOpacity(resaltar ? OPACIDAD_LUCE : OPACIDAD_APAGADO);
    if (resaltar) btValidar->runAction(pulso(1.1f));
}

// ---- touch

bool PantallaTablero::tocar(eng::Node* nodo) {
    if (hayPopup || hayCargando || !juegoActivo) return false;
    // This comes ahead of the waiting test because time-up between a validation and the next word
    // leaves esperandoPalabra_ true: ponerPalabra then returns before clearing it, and the review
    // would otherwise be blocked.
    if (roscoTerminado) return revisar(nodo);
    // Between a validation and the next word nothing acts.
    if (esperandoPalabra_) return true;
    if (nodo == teclaBorrar) {
        borrarLetra();
    } else if (nodo == btValidar) {
        if (btValidar->getOpacity() == OPACIDAD_LUCE) {
            resaltarBTvalidar(false);
            comprobarPalabraAcertada();
        }
    } else if (nodo == btPasarPalabra) {
        Utilidades::animacionBoton(btPasarPalabra);
        pasarPalabra();
    } else {
        // The key's index gives its letter, so teclas must stay in the order a to z: index 4 gives
        // 'e', which ponerLetra stores as 'E'.
        for (size_t i = 0; i < teclas.size(); ++i)
            if (teclas[i] == nodo) ponerLetra(static_cast<char>('a' + i));
    }
    return true;
}

bool PantallaTablero::revisar(eng::Node* nodo) {
    // Hidden buttons and the keys have no part in the review.
    if (!nodo->isVisible()) return false;
    size_t i = 0;
    while (i < letrasRosco.size() && letrasRosco.at(i) != nodo) ++i;
    if (i == letrasRosco.size() || i >= preguntas_.size()) return false;
    // An answered letter shows its green or red cover: that is what pulses.
    Utilidades::animacionBoton(cubiertas_[i] ? cubiertas_[i] : nodo);
    const Pregunta* pregunta = preguntas_.at(i);
    labelEmpiezaPor->setVisible(true);
    labelDefinicion->setVisible(true);
    if (labelPulsaLetras) labelPulsaLetras->setVisible(false);
    labelEmpiezaPor->setString(pregunta->empieza ? empiezaPor(pregunta->letra) : contieneLa(pregunta->letra));
    labelDefinicion->setString(fmt::format("{}", pregunta->definicion));
    if (labelPalabra) labelPalabra->setString(pregunta->palabra);
    return true;
}

// ---- validating

void PantallaTablero::colorearCasillas(eng::Color3B color) {
    for (Casilla* casilla : casillas) casilla->setColor(color);
}

void PantallaTablero::comprobarPalabraAcertada() {
    std::string puesta;
    for (const Casilla* casilla : casillas) {
        // Leaving here, before esperandoPalabra_ is set, matters: no next word has been scheduled,
        // so nothing would clear the flag.
        if (!casilla->tocada) return;
        puesta += casilla->letra;
    }
    const int k = posLetraActual;
    if (k < 0 || k >= numPreguntas()) return;
    esperandoPalabra_ = true;

    float espera = ESPERAS.acierto;
    if (puesta == palabraActual) {
        Sonidos::sonarPalabraAcertada();
        ++aciertos;
        labelAciertos->setString(fmt::format("{}", aciertos));
        // Any state other than 0 closes the slot to ponerPalabra's search; 1 marks a hit and 2,
        // below, a miss.
        estadoLetras[static_cast<size_t>(k)] = 1;
        colorearCasillas(VERDE_ACIERTO);
        cubiertas_[static_cast<size_t>(k)] = letraEnRueda(VERDE, k);
    } else {
        Sonidos::sonarPalabraFallada();
        // Only a miss stops the clock, and animarFallo starts it again 3 s after the tap. After a
        // hit it keeps running through the 1 s wait.
        pausarTiempo();
        ++fallos;
        labelFallos->setString(fmt::format("{}", fallos));
        estadoLetras[static_cast<size_t>(k)] = 2;
        colorearCasillas(ROJO_FALLO);
        // Both words are captured by copy, since the popup is built after this method has returned
        // and `puesta` is gone.
        eng::afterDelay(this, ESPERAS.popupFallo,
                        [this, correcta = palabraActual, puesta] { animarFallo(this, correcta, puesta); });
        cubiertas_[static_cast<size_t>(k)] = letraEnRueda(ROJO, k);
        espera = ESPERAS.fallo;
    }
    ++posLetraActual;
    guardarDatosTrampasTablero();
    // The rosco may end during this wait; the terminado_ test at the top of ponerPalabra makes the
    // late call harmless.
    eng::afterDelay(this, espera, [this] { ponerPalabra(this); });
}

void PantallaTablero::animarFallo(eng::Node*, const std::string& correcta, const std::string& puesta) {
    eng::Sprite* popup = Piezas::imagen(this, "pop_up_fallo.png", {240, 400}, Z_POPUP_FALLO);
    Piezas::etiqueta(popup, fmt::format("Has puesto:\n{}\nla palabra correcta es:\n{}", puesta, correcta),
                     {240, 150}, estilo(Piezas::BOLD, 40, {400, 300}));
    // The popup stays 2.5 s, slides below the screen in 1.5 s and removes itself; without that
    // last step each miss would leave a node off screen.
    popup->runAction(eng::Sequence::create(
        eng::DelayTime::create(ESPERAS.popupQuieto),
        eng::EaseBackOut::create(eng::MoveTo::create(ESPERAS.popupSalida, eng::Vec2(240, -800))),
        eng::RemoveSelf::create(true)));
    // A clock stopped meanwhile (the last answer, or the board left) stays stopped: the base's resume sees to it.
    eng::afterDelay(this, ESPERAS.popupQuieto, [this] { reanudarTiempo(this); });
}

// The letter's state stays 0, so the search meets it again on the next lap. If it is the only one
// open, the same word comes straight back with empty tiles.
void PantallaTablero::pasarPalabra() {
    ++posLetraActual;
    ponerPalabra(this);
}

void PantallaTablero::pararTiempo() {
    // Set here as well as at time-up, so a ponerPalabra still waiting in a delay finds the rosco
    // over and lays out nothing.
    terminado_ = true;
    MiniJuego_0_BASE::pararTiempo();
}

void PantallaTablero::onCancel() {
    MiniJuego_0_BASE::onCancel();
}
