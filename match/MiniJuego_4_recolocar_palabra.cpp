// Reorder the letters: set-up, one word after another with its letters flying into the loose row, the taps
// that move a letter between the loose row and the slots, the check after each tap, the pass, and the end when
// every word is solved (time-up is the framework's).
#include "match/MiniJuego_4_recolocar_palabra.h"

#include <algorithm>

#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Seams.h"
#include "engine/resources/SpriteFrameCache.h"
#include "match/UtilidadesRonda.h"

namespace {

constexpr float SEPARACION = 46;
// Where the letters of a new word start their flight, the first one's wait and the wait added per letter.
const eng::Vec2 ORIGEN_VUELO(240, 450);
constexpr float ESPERA_VUELO = 0.2f;
constexpr float ESPERA_POR_LETRA = 0.05f;
constexpr float DURACION_VUELO = 0.3f;
// A tapped letter's move, and its check after the tap.
constexpr float DURACION_MOVER = 0.1f;
constexpr float ESPERA_COMPROBAR = 0.15f;
// After a solve: the next word's change, and the next word after it.
constexpr float ESPERA_CAMBIO = 0.8f;
constexpr float ESPERA_NUEVA = 0.3f;
// A tile's moves, and the round's pending steps of a word.
constexpr int TAG_MOVER = 41;
constexpr int TAG_COMPROBAR = 42;
constexpr int TAG_CAMBIO = 43;
// A letter with no frame of its own shows on the blank tile, written.
constexpr const char* FICHA_EN_BLANCO = "espacio_respuesta.png";

}  // namespace

eng::Scene* MiniJuego_4_recolocar_palabra::createScene(DatosPartida* datos) {
    return escenaDeRonda<MiniJuego_4_recolocar_palabra>(datos);
}

MiniJuego_4_recolocar_palabra* MiniJuego_4_recolocar_palabra::create(DatosPartida* datos) {
    return eng::makeAutoreleased<MiniJuego_4_recolocar_palabra>(datos);
}

bool MiniJuego_4_recolocar_palabra::init(DatosPartida* datos) {
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

void MiniJuego_4_recolocar_palabra::ponerDatosPartida() {
    Piezas::imagen(this, "fondo_juego_4.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(false, false, 0);
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    Utilidades::crearFicheroPlist("letras_teclado.plist");
    labelPuntos->setPosition(394, 747);
    labelTiempo->setPosition(69, 745);
    indicePalabra = 0;
    puntos = 0;
    tiempo = TIEMPO;
    numJuego = 4;
    juegoActivo = false;
    puedeTocar = true;
    UtilidadesRonda::leerPreguntas(datosPartida->juego4, datosPartida->temas, datosPartida->palabrasJuego4);
    palabrasAcertadas.fill(0);

    labelDefinicionPalabra = Piezas::etiqueta(this, "", {240, 550},
                                              {.fuente = Piezas::BOLD,
                                               .tamano = 26,
                                               .caja = {400, 180},
                                               .vertical = eng::TextVAlignment::Center,
                                               .color = eng::Color3B::black()});
    btPasar = Piezas::imagen(this, "bt_azul.png", {240, 60});
    btPasar->setVisible(false);
    Piezas::etiqueta(btPasar, "PASAR", Piezas::BOLD, 36, {85, 38});
    std::vector<eng::Node*> fichas;
    for (Casilla*& ficha : casillasLetras) {
        ficha = Casilla::create("letra_teclado_a.png");
        ficha->setPosition(X_APARCADA, Y_APARCADA);
        addChild(ficha, 1);
        fichas.push_back(ficha);
    }
    listenerLetras = Piezas::escucharBotones(
        fichas, [this](eng::Node* ficha, eng::Touch*) { return tocarLetra(static_cast<Casilla*>(ficha)); });
    listenerPasar = Piezas::escucharBotones({btPasar}, [this](eng::Node*, eng::Touch*) { return tocarPasar(); });

    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_4_recolocar_palabra::empezarJuego(eng::Node*) {
    juegoActivo = true;
    programarTiempo();
    reiniciamosNuevaPalabra(this);
}

// ---- the words

bool MiniJuego_4_recolocar_palabra::jugable(int k) const {
    const auto& palabras = datosPartida->palabrasJuego4;
    if (k < 0 || k >= NUM_PALABRAS || static_cast<size_t>(k) >= palabras.size()) return false;
    const size_t n = UtilidadesRonda::letras(palabras[static_cast<size_t>(k)]).size();
    return n >= 1 && n <= NUM_LETRAS;
}

int MiniJuego_4_recolocar_palabra::pendientes() const {
    int n = 0;
    for (int k = 0; k < NUM_PALABRAS; ++k) n += pendiente(k) ? 1 : 0;
    return n;
}

void MiniJuego_4_recolocar_palabra::reiniciamosNuevaPalabra(eng::Node*) {
    // After time-up (or the play sent) no word starts.
    if (tiempo <= 0) return;
    // Nothing left to play (a list without a word that fits): the round ends.
    if (pendientes() == 0) {
        mandarJugada(this);
        return;
    }
    const int enJuego = static_cast<int>(std::min<size_t>(NUM_PALABRAS, datosPartida->palabrasJuego4.size()));
    do indicePalabra = (indicePalabra + 1) % enJuego;
    while (!pendiente(indicePalabra));
    if (pendientes() >= 2) btPasar->setVisible(true);

    const auto k = static_cast<size_t>(indicePalabra);
    palabraActual = datosPartida->palabrasJuego4[k];
    labelDefinicionPalabra->setString(k < datosPartida->temas.size() ? datosPartida->temas[k] : "");
    letras_.clear();
    for (std::string& letra : UtilidadesRonda::letras(palabraActual))
        letras_.push_back(UtilidadesRonda::minuscula(std::move(letra)));

    const size_t n = letras_.size();
    const auto x0 = static_cast<float>(posInicialCasilla(n));
    for (size_t i = 0; i < n; ++i) {
        Casilla* hueco = Casilla::create("espacio_respuesta.png");
        hueco->setPosition(x0 + SEPARACION * static_cast<float>(i), Y_HUECOS);
        hueco->estado = 0;
        hueco->letra = letras_[i][0];
        addChild(hueco);
        huecos.pushBack(hueco);
        asignarLetra(casillasLetras[i], i);
        letrasPalabra.pushBack(casillasLetras[i]);
    }

    // The letters fly in one by one to the loose row, in a random order.
    float espera = ESPERA_VUELO;
    for (size_t columna = 0; columna < n; ++columna) {
        Casilla* ficha = nullptr;
        do ficha = letrasPalabra.at(static_cast<size_t>(eng::nextRandom()) % n);
        while (ficha->getPositionX() != X_APARCADA);
        ficha->setPosition(ORIGEN_VUELO);
        ficha->setVisible(false);
        moverFicha(ficha, {x0 + SEPARACION * static_cast<float>(columna), Y_FUERA}, espera, DURACION_VUELO);
        espera += ESPERA_POR_LETRA;
    }
    juegoActivo = true;
}

void MiniJuego_4_recolocar_palabra::asignarLetra(Casilla* ficha, size_t i) {
    const std::string& letra = letras_[i];
    ficha->letra = letra[0];
    const std::string frame = "letra_teclado_" + letra + ".png";
    if (eng::SpriteFrameCache::instance().getSpriteFrameByName(frame)) {
        ficha->setPicture(frame);
        return;
    }
    // No frame for this letter: the blank tile, of the same size, with the letter written on it.
    ficha->setPicture(FICHA_EN_BLANCO);
    const eng::Size tamano = ficha->getContentSize();
    ficha->labelLetra =
        Piezas::etiqueta(ficha, UtilidadesRonda::mayusculas(letra), {tamano.width / 2, tamano.height / 2},
                         {.fuente = Piezas::BOLD,
                          .tamano = 36,
                          .caja = tamano,
                          .vertical = eng::TextVAlignment::Center,
                          .color = eng::Color3B::black()});
}

void MiniJuego_4_recolocar_palabra::moverFicha(Casilla* ficha, eng::Vec2 punto, float espera, float segundos) {
    // A new move replaces what is left of the one before.
    ficha->stopActionByTag(TAG_MOVER);
    destinos_[static_cast<size_t>(letrasPalabra.indexOf(ficha))] = punto;
    eng::FiniteTimeAction* mover = eng::MoveTo::create(segundos, punto);
    if (espera > 0) mover = eng::Sequence::create(eng::DelayTime::create(espera), eng::Show::create(), mover);
    ficha->runAction(mover)->setTag(TAG_MOVER);
}

void MiniJuego_4_recolocar_palabra::quitarPalabra() {
    stopActionByTag(TAG_COMPROBAR);
    puedeTocar = true;
    for (Casilla* hueco : huecos) hueco->removeFromParentAndCleanup(true);
    huecos.clear();
    for (Casilla* ficha : letrasPalabra) {
        // A parked tile keeps none of its flight, pulse or blink.
        ficha->stopAllActions();
        ficha->setScale(1);
        ficha->setColor(eng::Color3B::white());
        if (ficha->labelLetra) ficha->labelLetra->removeFromParentAndCleanup(true);
        ficha->labelLetra = nullptr;
        ficha->letra = ' ';
        ficha->setPosition(X_APARCADA, Y_APARCADA);
    }
    destinos_.fill(eng::Vec2(X_APARCADA, Y_APARCADA));
    letrasPalabra.clear();
    letras_.clear();
}

// ---- taps

int MiniJuego_4_recolocar_palabra::fichaEn(eng::Vec2 punto) const {
    for (size_t j = 0; j < letrasPalabra.size(); ++j)
        if (letrasPalabra.at(j)->getPosition() == punto) return static_cast<int>(j);
    return -1;
}

eng::Vec2 MiniJuego_4_recolocar_palabra::obtenerPrimerHuecoLibreFuera() {
    for (Casilla* hueco : huecos) {
        const eng::Vec2 suelta(hueco->getPositionX(), Y_FUERA);
        // A spot whose letter is still flying in is taken as well.
        const bool tomado =
            std::any_of(destinos_.begin(), destinos_.begin() + static_cast<long>(letrasPalabra.size()),
                        [suelta](eng::Vec2 destino) { return destino == suelta; });
        if (!tomado) return suelta;
    }
    return {0, 0};
}

bool MiniJuego_4_recolocar_palabra::tocarLetra(Casilla* ficha) {
    if (hayPopup || hayCargando || !juegoActivo || !puedeTocar || tiempo < 1) return false;
    // A letter still waiting for its flight is not there yet.
    if (!ficha->isVisible() || !letrasPalabra.contains(ficha)) return false;
    Utilidades::animacionBoton(ficha);
    puedeTocar = false;

    eng::Vec2 destino = huecos.empty() ? eng::Vec2() : huecos.at(0)->getPosition();
    const bool enHueco = std::any_of(huecos.begin(), huecos.end(), [ficha](Casilla* hueco) {
        return hueco->getPosition() == ficha->getPosition();
    });
    if (enHueco) {
        destino = obtenerPrimerHuecoLibreFuera();
    } else {
        for (Casilla* hueco : huecos) {
            if (fichaEn(hueco->getPosition()) < 0) {
                destino = hueco->getPosition();
                break;
            }
        }
    }
    // The tapped letter's own move replaces what is left of its flight.
    moverFicha(ficha, destino, 0, DURACION_MOVER);
    eng::afterDelay(
        this, ESPERA_COMPROBAR, [this] { comprobarAcierto(); }, TAG_COMPROBAR);
    return true;
}

bool MiniJuego_4_recolocar_palabra::tocarPasar() {
    if (hayPopup || hayCargando || !juegoActivo || !btPasar->isVisible()) return false;
    quitarPalabra();
    reiniciamosNuevaPalabra(this);
    return true;
}

// ---- the check

bool MiniJuego_4_recolocar_palabra::comprobarPalabraAcertada() {
    if (huecos.empty()) return false;
    for (size_t i = 0; i < huecos.size(); ++i) {
        const int j = fichaEn(huecos.at(i)->getPosition());
        if (j < 0 || letras_[static_cast<size_t>(j)] != letras_[i]) return false;
    }
    return true;
}

bool MiniJuego_4_recolocar_palabra::comprobarPalabraFallada() {
    if (huecos.empty()) return false;
    return std::all_of(huecos.begin(), huecos.end(),
                       [this](Casilla* hueco) { return fichaEn(hueco->getPosition()) >= 0; });
}

void MiniJuego_4_recolocar_palabra::comprobarAcierto() {
    std::vector<eng::Node*> fichas(letrasPalabra.begin(), letrasPalabra.end());
    if (comprobarPalabraAcertada()) {
        Sonidos::sonarPuntos();
        puntos += PUNTOS_PALABRA;
        guardarDatosTrampas();
        ponerPuntos();
        btPasar->setVisible(false);
        palabrasAcertadas[static_cast<size_t>(indicePalabra)] = 1;
        // Until the next word no tap counts: a solved row cannot score again.
        juegoActivo = false;
        UtilidadesRonda::parpadear(fichas, {0, 255, 0});
        eng::afterDelay(
            this, ESPERA_CAMBIO, [this] { cambiarPalabra(); }, TAG_CAMBIO);
    } else if (comprobarPalabraFallada()) {
        UtilidadesRonda::parpadear(fichas, {255, 0, 0});
    }
    puedeTocar = true;
}

void MiniJuego_4_recolocar_palabra::cambiarPalabra() {
    if (pendientes() == 0) {
        mandarJugada(this);
        return;
    }
    // The clock has stopped: no next word.
    if (tiempo < 1) return;
    quitarPalabra();
    animarAcierto();
}

void MiniJuego_4_recolocar_palabra::animarAcierto() {
    eng::afterDelay(
        this, ESPERA_NUEVA, [this] { reiniciamosNuevaPalabra(this); }, TAG_CAMBIO);
}
