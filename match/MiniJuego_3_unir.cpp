// Join the halves: set-up, the two columns and their shuffle, the drag of a line from a left half to a right
// half, and the end when every word is joined (time-up is the framework's).
#include "match/MiniJuego_3_unir.h"

#include <algorithm>
#include <vector>

#include "core/Sonidos.h"
#include "dialogs/Piezas.h"
#include "engine/base/Seams.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "match/UtilidadesRonda.h"

namespace {

constexpr float X_IZQUIERDA = 80;
constexpr float X_DERECHA = 400;
// Centre of the lowest row: word w stands at 50 + 60w, so ten rows reach 590, below the topic at
// 666.
constexpr float Y_PRIMERA = 50;
constexpr float SEPARACION = 60;
// Where each column's label stands inside its tile.
const eng::Vec2 ETIQUETA_IZQUIERDA(60, 27);
const eng::Vec2 ETIQUETA_DERECHA(80, 27);
// The line: white segments of radius 5 on draw nodes of line width 2.
constexpr float ANCHO_LINEA = 2;
constexpr float RADIO_TRAZO = 5;

}  // namespace

eng::Scene* MiniJuego_3_unir::createScene(DatosPartida* datos) {
    return escenaDeRonda<MiniJuego_3_unir>(datos);
}

MiniJuego_3_unir* MiniJuego_3_unir::create(DatosPartida* datos) {
    return eng::makeAutoreleased<MiniJuego_3_unir>(datos);
}

bool MiniJuego_3_unir::init(DatosPartida* datos) {
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

std::pair<std::string, std::string> MiniJuego_3_unir::mitadesDe(const std::string& palabra) {
    // The cut is a byte offset into the word as given, so the halves are taken first and put in
    // upper case afterwards.
    const size_t corte = UtilidadesRonda::mitad(palabra);
    return {UtilidadesRonda::mayusculas(palabra.substr(0, corte)),
            UtilidadesRonda::mayusculas(palabra.substr(corte))};
}

void MiniJuego_3_unir::ponerDatosPartida() {
    fondo_ = Piezas::imagen(this, "fondo_juego_3.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(false, false, 0);
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    labelPuntos->setPosition(394, 747);
    labelTiempo->setPosition(69, 745);
    mitadElegida = -1;
    numJuego = 3;
    juegoActivo = false;
    puntoActual = puntoAnterior = eng::Vec2(0, 0);
    numPalabras_ = static_cast<int>(std::min<size_t>(NUM_PALABRAS, datosPartida->palabrasJuego3.size()));

    listenerUnir = eng::EventListenerTouchOneByOne::create();
    listenerUnir->setSwallowTouches(true);
    listenerUnir->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return tocarEmpieza(touch); };
    listenerUnir->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { tocarMueve(touch); };
    // A touch the system cancels ends the drag as a lifted finger does.
    listenerUnir->onTouchEnded = [this](eng::Touch*, eng::Event*) { tocarTermina(); };
    listenerUnir->onTouchCancelled = [this](eng::Touch*, eng::Event*) { tocarTermina(); };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listenerUnir.get(),
                                                                                          fondo_);

    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_3_unir::empezarJuego(eng::Node*) {
    juegoActivo = true;
    programarTiempo();

    Piezas::etiqueta(this, datosPartida->temaJuego3, {240, 666},
                     {.fuente = Piezas::BOLD,
                      .tamano = 30,
                      .caja = {480, 50},
                      .vertical = eng::TextVAlignment::Center,
                      .color = eng::Color3B::black()});

    const Piezas::Estilo mitad{
        .fuente = Piezas::BOLD, .tamano = 26, .caja = {200, 50}, .vertical = eng::TextVAlignment::Center};
    const auto& palabras = datosPartida->palabrasJuego3;
    // One full pass per side puts the left tiles at 0 to n-1 and the right ones at n to 2n-1. The
    // touch code finds the columns by halving the list, which stays right because a join removes
    // one tile from each side: with 3 words, joining the pair 1 and 4 leaves 0-1 left and 2-3
    // right.
    for (int lado = 0; lado < 2; ++lado) {
        const bool izquierda = lado == 0;
        for (int w = 0; w < numPalabras_; ++w) {
            const auto [primera, segunda] = mitadesDe(palabras[static_cast<size_t>(w)]);
            Casilla* casilla = izquierda ? Casilla::create("item_iz_juego_3.png", "item_iz_on_juego_3.png")
                                         : Casilla::create("item_de_juego_3.png", "item_de_on_juego_3.png");
            casilla->setPosition(izquierda ? X_IZQUIERDA : X_DERECHA,
                                 Y_PRIMERA + SEPARACION * static_cast<float>(w));
            // The word's index is what unir compares. It stays with the tile through the shuffle,
            // and of two words that begin alike each left half still fits only its own right half.
            casilla->estado = w;
            // The label is a child of its tile, so it moves and disappears with it.
            Piezas::etiqueta(casilla, izquierda ? primera : segunda,
                             izquierda ? ETIQUETA_IZQUIERDA : ETIQUETA_DERECHA, mitad);
            addChild(casilla);
            mitades.pushBack(casilla);
        }
    }
    // A single pass only exchanges tiles in pairs; the second one mixes the result further.
    reordenar(0);
    reordenar(9);
    // A list without words has nothing to join.
    if (numPalabras_ == 0) mandarJugada(this);
}

void MiniJuego_3_unir::reordenar(int pasada) {
    (void)pasada;
    // The vector is local, so the swaps show only through the nodes themselves, and the order in
    // `mitades` is unchanged. This needs all the left tiles at the front of the list, so it must
    // run before any join.
    std::vector<eng::Node*> izquierda;
    for (int w = 0; w < numPalabras_; ++w) izquierda.push_back(mitades.at(static_cast<size_t>(w)));
    UtilidadesRonda::intercambiarPares(izquierda, NUM_PALABRAS / 2);
}

eng::Vec2 MiniJuego_3_unir::enFondo(const eng::Touch* touch) const {
    return fondo_->convertToNodeSpace(touch->getLocation());
}

bool MiniJuego_3_unir::tocarEmpieza(eng::Touch* touch) {
    if (hayPopup || hayCargando || !juegoActivo || tocando) return false;
    puntoActual = enFondo(touch);
    if (mitades.size() > 1) {
        for (size_t i = 0; i < mitades.size() / 2; ++i) {
            if (mitades.at(i)->getBoundingBox().containsPoint(puntoActual)) {
                mitadElegida = static_cast<int>(i);
                tocando = true;
                break;
            }
        }
    }
    // The touch is taken even when it hits no left tile; mitadElegida is then -1 and tocarMueve
    // ignores the moves.
    return true;
}

void MiniJuego_3_unir::tocarMueve(eng::Touch* touch) {
    if (hayPopup || hayCargando || !juegoActivo || mitadElegida == -1) return;
    // Each move adds one short segment from the last point to the new one, so the old point must
    // be saved before it is overwritten.
    puntoAnterior = puntoActual;
    puntoActual = enFondo(touch);
    eng::DrawNode* trazo = eng::DrawNode::create(ANCHO_LINEA);
    trazo->drawSegment(puntoAnterior, puntoActual, RADIO_TRAZO, {1, 1, 1, 1});
    addChild(trazo);
    trazos.pushBack(trazo);
    for (size_t i = mitades.size() / 2; i < mitades.size(); ++i) {
        if (mitades.at(i)->getBoundingBox().containsPoint(puntoActual)) {
            unir(i);
            // unir may have removed tiles and has dropped the line, so the loop must not go on
            // with its old index.
            return;
        }
    }
}

void MiniJuego_3_unir::unir(size_t derecha) {
    Casilla* izquierda = mitades.at(static_cast<size_t>(mitadElegida));
    Casilla* otra = mitades.at(derecha);
    if (izquierda->estado != otra->estado) {
        Sonidos::sonarFalladar();
        // A wrong half ends the line at once; mitadElegida is -1 again, so a new touch is needed
        // to start another.
        soltarTrazo();
        return;
    }
    Sonidos::sonarPuntos();
    puntos += PUNTOS_PALABRA;
    guardarDatosTrampas();
    ponerPuntos();
    // These references keep both tiles alive while the list and the parent let go of them.
    const eng::RefPtr<Casilla> a(izquierda), b(otra);
    // Tiles are erased by object because the first removal shifts the indexes: with 3 words, right
    // tile 4 becomes 3.
    mitades.eraseObject(a.get());
    mitades.eraseObject(b.get());
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(true);
    soltarTrazo();
    if (mitades.empty()) mandarJugada(this);
}

// The drag this listener took ends here, whatever happened meanwhile: its line goes.
void MiniJuego_3_unir::tocarTermina() {
    // There is no test for a popup or a stopped game here: returning early would leave tocando set
    // and block the next drag.
    soltarTrazo();
    tocando = false;
}

// Time-up, the play sent or the round left cut a drag off: its line goes with it.
void MiniJuego_3_unir::pararTiempo() {
    MiniJuego_0_BASE::pararTiempo();
    soltarTrazo();
}

// Can be called again with no line drawn, as happens when the finger lifts after a join.
void MiniJuego_3_unir::soltarTrazo() {
    mitadElegida = -1;
    puntoActual = puntoAnterior = eng::Vec2(0, 0);
    for (eng::DrawNode* trazo : trazos) trazo->removeFromParentAndCleanup(true);
    trazos.clear();
}
