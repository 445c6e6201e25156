// The round framework: set-up, the on-screen keyboard, the 3-2-1 overlay, the clock with its warning and its
// time-up, pause and resume, the back key of a round, and the answer tiles.
#include "match/MiniJuego_0_BASE.h"

#include <fmt/format.h>

#include <limits>

#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace {

// The keyboard rows in QWERTY order: the letters, the x of the first key and the row's height over the
// keyboard's base. Keys stand 46 apart.
struct FilaTeclado {
    // Zero-terminated: crearTeclado walks it to the terminator and recognises the bottom row by
    // its first letter, 'z'. Reordering that row would break the test.
    const char* letras;
    float x0;
    float y;
};
// The bottom row ends with 'm' at 65 + 6 * 46 = 341, which leaves room for the delete key at 415.
// Without that key the shift of 36 makes the row run from 101 to 377, roughly centred on x 240.
constexpr FilaTeclado FILAS_TECLADO[] = {{"qwertyuiop", 33, 185}, {"asdfghjkl", 55, 120}, {"zxcvbnm", 65, 55}};
constexpr float SEPARACION_TECLAS = 46;
// Without the delete key the bottom row moves right by this.
constexpr float DESPLAZAMIENTO_SIN_BORRAR = 36;
constexpr float X_BORRAR = 415;
// Where hidden nodes go: the delete key without its use, the keyboard after time-up.
constexpr float Y_FUERA_BORRAR = -500;

}  // namespace

// One turn lasts 0.7 s (seven steps of 0.1 s), so 14 turns take 9.8 s and just fit in the ten
// seconds after the clock's warning. Each turn ends at scale 1.
eng::Action* MiniJuego_0_BASE::pulso(float escala) {
    auto* vez = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.1f, escala),
                                      eng::ScaleTo::create(0.1f, 1), eng::DelayTime::create(0.1f),
                                      eng::ScaleTo::create(0.1f, escala), eng::ScaleTo::create(0.1f, 1),
                                      eng::DelayTime::create(0.1f));
    return eng::Repeat::create(vez, 14);
}

MiniJuego_0_BASE::MiniJuego_0_BASE() = default;

MiniJuego_0_BASE::~MiniJuego_0_BASE() = default;

// ---- set-up

bool MiniJuego_0_BASE::initRonda(DatosPartida* datos) {
    // A null match is refused before the base layer is initialised, so no listener is registered
    // for a round that cannot run.
    if (!datos || !PantallaBase::init()) return false;
    tamVisible = eng::Director::instance().getVisibleSize();
    auto* teclado = eng::EventListenerKeyboard::create();
    teclado->onKeyReleased = [this](eng::KeyCode tecla, eng::Event*) {
        if (tecla == eng::KeyCode::Back) teclaAtrasRonda();
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(teclado, this);
    datosPartida = datos;
    return true;
}

// tiempoParado_ and reportada_ are left as they are: running this again would neither free a
// stopped clock nor allow a second report. Input is on when this returns, so a game with a
// countdown must switch it off itself until play starts.
void MiniJuego_0_BASE::ponerDatosPartida(bool conTeclado, bool conBorrar, int desplazamientoY) {
    juegoActivo = true;
    accion.clear();
    puntos = 0;
    jugarSolo = false;
    tiempo = TIEMPO_RONDA;
    vidas = 0;
    numPalabra = 0;

    Piezas::Estilo estilo;
    estilo.fuente = Piezas::BOLD;
    estilo.tamano = 44;
    labelPuntos = Piezas::etiqueta(this, "0", {0, 0}, estilo);
    estilo.tamano = 30;
    labelTiempo = Piezas::etiqueta(this, fmt::format("{}", tiempo), {0, 0}, estilo);

    capaTeclado = nullptr;
    if (conTeclado) crearTeclado(conBorrar, desplazamientoY);
}

void MiniJuego_0_BASE::crearTeclado(bool conBorrar, int desplazamientoY) {
    capaTeclado = eng::Layer::create();
    capaTeclado->setPosition(0, 0);
    addChild(capaTeclado, Z_TECLADO);
    // The sheet is loaded before the loop because the keys are made from its frames by name.
    Utilidades::crearFicheroPlist("letras_teclado.plist");

    const float d = static_cast<float>(desplazamientoY);
    const float s = conBorrar ? 0 : DESPLAZAMIENTO_SIN_BORRAR;
    for (const FilaTeclado& fila : FILAS_TECLADO) {
        const bool abajo = fila.letras[0] == 'z';
        float x = fila.x0 + (abajo ? s : 0);
        for (const char* l = fila.letras; *l; ++l, x += SEPARACION_TECLAS) {
            const std::string frame = fmt::format("letra_teclado_{}.png", *l);
            // Keys are stored by alphabet and not by position on the keyboard: 'q', the first one
            // made, goes to index 16.
            teclas[static_cast<size_t>(*l - 'a')] = Piezas::imagenPlist(capaTeclado, frame, {x, d + fila.y});
        }
    }
    // The delete key is created even when it is not wanted, so teclaBorrar is non-null whenever
    // there is a keyboard. In that case it is hidden and also moved away, since hiding alone would
    // leave its area beside the bottom row.
    teclaBorrar = Piezas::imagen(capaTeclado, "tecla_borrar.png", {X_BORRAR, d + 55});
    if (!conBorrar) {
        teclaBorrar->setVisible(false);
        teclaBorrar->setPositionY(Y_FUERA_BORRAR);
    }
}

void MiniJuego_0_BASE::arrancarRonda(std::function<void()> empezarJuego) {
    // The clock shows the round's own time from its first frame, not the 30 it was made with.
    ponerTiempo();
    // Saved before the countdown, so a play with 0 points already exists if the round is left
    // before the first answer.
    guardarDatosTrampas();
    poner321GO();
    eng::afterDelay(this, 1, std::move(empezarJuego));
}

void MiniJuego_0_BASE::poner321GO() {
    eng::LayerColor* capa = eng::LayerColor::create({0, 0, 0, 155}, tamVisible.width, tamVisible.height);
    capa->setPosition(0, 0);
    addChild(capa, Z_TECLADO);
    Piezas::imagen(capa, "312GO.png", {240, 400});
    capa->runAction(eng::Sequence::create(eng::DelayTime::create(1),
                                          eng::EaseBackOut::create(eng::MoveTo::create(0.5f, eng::Vec2(0, -800))),
                                          eng::RemoveSelf::create(true)));
}

void MiniJuego_0_BASE::ponerPuntos() {
    if (labelPuntos) labelPuntos->setString(fmt::format("{}", puntos));
}

void MiniJuego_0_BASE::ponerTiempo() {
    if (labelTiempo) labelTiempo->setString(fmt::format("{}", tiempo));
}

// ---- the clock

void MiniJuego_0_BASE::programarTiempo() {
    if (tiempoParado_) return;
    // The key is what pausarTiempo uses to remove the timer. The first tick comes a full second
    // after scheduling, so a pause and resume restarts the second in progress.
    schedule([this](float dt) { bajarTiempo(dt); }, 1.0f, CLAVE_BAJAR_TIEMPO);
}

void MiniJuego_0_BASE::bajarTiempo(float dt) {
    (void)dt;
    // A clock set at the lowest int (from server data) runs out without wrapping round.
    if (tiempo > std::numeric_limits<int>::min()) --tiempo;
    ponerTiempo();
    // The test is for equality after the decrement: a 30 s round pulses on its 20th tick, while a
    // round that starts at 10 goes straight to 9 and never pulses.
    if (tiempo == TIEMPO_AVISO) {
        if (labelTiempo) labelTiempo->runAction(pulso(2));
    } else if (tiempo < 1) {
        tiempoAgotado();
    }
}

// Stopping the clock comes first: this runs inside a tick, and both the timer and the input must
// be off before the two-second wait begins.
void MiniJuego_0_BASE::tiempoAgotado() {
    pararTiempo();
    if (capaTeclado) {
        capaTeclado->setVisible(false);
        capaTeclado->setPositionY(Y_FUERA_TECLADO);
    }
    Sonidos::sonarTimeUP();
    eng::Sprite* aviso = Piezas::imagen(this, "time_up.png", {240, 400}, Z_TIME_UP);
    // Hidden and shrunk to zero before Show, so the picture grows from nothing without flashing at
    // full size first.
    aviso->setVisible(false);
    aviso->runAction(eng::Sequence::create(eng::ScaleTo::create(0, 0), eng::Show::create(),
                                           eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.1f, 1.0f),
                                           eng::DelayTime::create(2), eng::Hide::create()));
    // Time-up is the round's report unless another road reported it first.
    if (!empezarReporte()) return;
    // The report was claimed before this wait, so another attempt during the two seconds is turned
    // away. That is also why the inner send functions are called here: mandarJugada would find the
    // round already reported. The board has numJuego -1 and takes the first branch.
    eng::afterDelay(this, 2, [this] {
        if (numJuego < 1)
            terminarRosco();
        else
            enviarJugada();
    });
}

// The label is not refreshed: a round stopped with 12 seconds left has tiempo 0 but goes on
// showing 12.
void MiniJuego_0_BASE::pararTiempo() {
    pausarTiempo();
    tiempo = 0;
    tiempoParado_ = true;
}

void MiniJuego_0_BASE::pausarTiempo() {
    juegoActivo = false;
    unschedule(CLAVE_BAJAR_TIEMPO);
    if (labelTiempo) {
        // Stopping the pulse halfway could leave the label enlarged, hence the scale reset. A
        // clock paused at 7 resumes without the pulse, which starts only on reaching 10.
        labelTiempo->stopAllActions();
        labelTiempo->setScale(1);
    }
}

void MiniJuego_0_BASE::reanudarTiempo(eng::Node* node) {
    (void)node;
    // A stopped clock stays stopped: no second time-up.
    if (tiempoParado_) return;
    // Input comes back even when every letter is answered; only the clock depends on that. A
    // minigame that leaves estadoLetras at zero always gets its clock back.
    juegoActivo = true;
    if (!todasCompletadas()) programarTiempo();
}

bool MiniJuego_0_BASE::todasCompletadas() const {
    for (int estado : estadoLetras)
        if (estado == 0) return false;
    return true;
}

// ---- back key

void MiniJuego_0_BASE::teclaAtrasRonda() {
    if (!hayPopup && !hayCargando && juegoActivo) {
        eng::log("ATRAS");
        return;
    }
    eng::log("CANCEL");
    if (hayCargando || !juegoActivo || !hayPopup) return;
    // The end-of-round popup has one way on, whichever key takes it.
    if (finRondaArriba_) {
        salirFinRonda();
        return;
    }
    cerrarAlerta(CIERRE_CANCELAR);
}

// ---- keyboard and tiles

void MiniJuego_0_BASE::ponerLetra(char letra) {
    (void)letra;
}

// Tiles are searched in list order, and revealed ones (estado 2) are passed over as well as filled
// ones, so typing skips the letters given away.
Casilla* MiniJuego_0_BASE::obtenerHuecoLibre() {
    for (Casilla* casilla : casillas)
        if (casilla->estado == 0) return casilla;
    return nullptr;
}

Casilla* MiniJuego_0_BASE::obtenerUltimoHuecoOcupado() {
    Casilla* ultima = nullptr;
    // There is no early exit, so gaps do not matter: with states 1, 0, 1 the third tile is
    // returned.
    for (Casilla* casilla : casillas)
        if (casilla->estado == 1) ultima = casilla;
    return ultima;
}

bool MiniJuego_0_BASE::hayLetraPuesta() {
    return obtenerUltimoHuecoOcupado() != nullptr;
}

// A tile passed in is emptied whatever its state, even a revealed one; the sweep over the list
// spares revealed letters.
void MiniJuego_0_BASE::limpiarLetrasUsuario(Casilla* casilla) {
    auto vaciar = [](Casilla* c) {
        c->estado = 0;
        c->letra = ' ';
        c->removeAllChildrenWithCleanup(true);
        // The label was among the children just removed, so the pointer must not outlive them.
        c->labelLetra = nullptr;
    };
    if (casilla) {
        vaciar(casilla);
        return;
    }
    for (Casilla* c : casillas)
        if (c->estado == 1) vaciar(c);
}

void MiniJuego_0_BASE::eliminarCasillas() {
    // The copy holds a reference to each tile, so they stay alive while they are taken off the
    // layer, whatever happens to `casillas` meanwhile.
    const eng::RefVector<Casilla> lista = casillas;
    for (Casilla* casilla : lista) {
        casilla->removeAllChildrenWithCleanup(true);
        casilla->labelLetra = nullptr;
        casilla->removeFromParentAndCleanup(true);
    }
    casillas.clear();
}

void MiniJuego_0_BASE::eliminarCasillasYLetras() {
    for (Casilla* casilla : casillas) {
        // The letter may hang from a node other than its tile, so removing the tile would not take
        // it along. This is the difference from eliminarCasillas, which clears only the tile's own
        // children.
        if (casilla->labelLetra) casilla->labelLetra->removeFromParentAndCleanup(true);
        casilla->labelLetra = nullptr;
        casilla->removeFromParentAndCleanup(true);
    }
    casillas.clear();
}

// In UTF-8 a letter such as "ñ" takes two bytes, so "año" counts as 4 and gives 171 instead of
// 187. Words laid out by whole letters go through posInicialCasilla with their tile count.
int MiniJuego_0_BASE::damePosInicialCasilla(const std::string& palabra) {
    return posInicialCasilla(palabra.size());
}

// Even counts are centred on x 240: 4 tiles run from 171 to 171 + 3 * 46 = 309. Odd counts are
// centred on 233: 5 tiles run from 141 to 325. A new spacing between tiles needs new values here.
int MiniJuego_0_BASE::posInicialCasilla(size_t numCasillas) {
    switch (numCasillas) {
        case 3:
            return 187;
        case 4:
            return 171;
        case 5:
            return 141;
        case 6:
            return 125;
        case 7:
            return 95;
        case 8:
            return 79;
        case 9:
            return 49;
        case 10:
            return 33;
        default:
            return 0;
    }
}
