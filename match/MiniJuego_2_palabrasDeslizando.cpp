// The sliding-letters round: set-up, the built-in word lists, the grid, a new word and its hidden path, and
// the trace of the finger.
#include "match/MiniJuego_2_palabrasDeslizando.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Sonidos.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"

namespace {

// The built-in words; a word given twice is drawn twice as often.
constexpr const char* PALABRAS_4[] = {
    "acto", "agua", "alba", "alma", "alud", "amor", "ante", "apio", "apto", "asar", "baba", "bajo",
    "bate", "beso", "beta", "bici", "bobo", "boca", "bolo", "buzo", "cabe", "caca", "caja", "cama",
    "caro", "casa", "coco", "ceja", "clan", "club", "dama", "dato", "demo", "dual", "doce", "diez",
    "dije", "dial", "dedo", "dado", "edad", "elfo", "este", "euro", "eter", "eden", "edad", "edil",
    "emir", "ello", "faja", "fama", "faro", "fase", "fiel", "fila", "flan", "foca", "foro", "frio",
};
// Words keep to plain a to z without accents: each char fills one cell and names a picture such as
// letra_teclado_a.png, so a letter of more than one byte would fall apart.
constexpr const char* PALABRAS_5[] = {
    "abeja", "acato", "acoso", "ahogo", "alpes", "ancho", "arena", "arras", "asilo", "atico", "aupar", "aureo",
    "axial", "balon", "bando", "barro", "bello", "bemol", "bogar", "bravo", "braza", "bromo", "brujo", "bucle",
    "cabal", "cafre", "cajon", "canso", "canta", "careo", "cargo", "casta", "censo", "cesar", "chino", "chulo",
    "ciego", "civil", "cobro", "cocer", "coger", "colmo", "colon", "comba", "corra", "coser", "crear", "criar",
    "crono", "culto", "cuzco", "dante", "dardo", "dobla", "doble", "doler", "dolor", "droga", "ducha", "duelo",
    "dueto", "enero", "entro", "etnia", "falta", "falto", "fardo", "ficha", "firme", "fluir", "fruta", "galan",
    "garra", "golfa", "golfo", "gorda", "grato", "grave", "grito", "halar", "harpa", "hobby", "hucha", "hueca",
    "humor", "icono", "ideal", "impar", "izote", "jerez", "lapiz", "largo", "lejia", "letal", "libre", "local",
    "lucio", "mango", "marte", "mayor", "meado", "mejor", "meneo", "mente", "metal", "mosca", "muela", "mural",
    "nieve", "nivel", "noria", "nunca", "obeso", "oliva", "olivo", "opaco", "paico", "parca", "pasta", "pausa",
    "pedal", "persa", "pirar", "plaga", "playa", "pugil", "resto", "retar", "rifar", "rodio", "rogar", "rosca",
    "salon", "senda", "sobar", "soplo", "sucio", "suiza", "sumar", "sutil", "tacon", "talar", "talla", "tasca",
    "tejer", "terso", "teson", "timar", "torso", "traba", "tramo", "trozo", "tumba", "turbo", "unico", "untar",
    "vaida", "valet", "valla", "varar", "vicio", "video", "virgo", "visar", "voceo", "volar", "vuelo", "vulto",
    "yarda", "yerno", "zagal", "zambo", "zanja",
};
// The list is drawn before the word, one chance in three each, so a longer list makes its own
// words rarer. An entry among the 60 four-letter ones comes up about once in 180 draws, and
// "edad", entered twice, about once in 90.
constexpr const char* PALABRAS_6[] = {
    "secano", "aborto", "acelga", "acepto", "acidez", "aduana", "adulto", "alegar", "alzada", "angina", "anular",
    "arriba", "asumir", "atufar", "badajo", "ballar", "bikini", "blanco", "blando", "boceto", "boicot", "boleto",
    "botero", "bruces", "brusca", "buitre", "butaca", "capota", "careto", "cascar", "cegado", "ceniza", "ceniza",
    "censor", "charco", "chasca", "chofer", "chucho", "chupar", "codear", "colmar", "compra", "conejo", "coscas",
    "cuenco", "dentro", "deriva", "desate", "desate", "diezmo", "dolido", "dolmen", "dudoso", "encaje", "enorme",
    "escudo", "estira", "franja", "frenar", "gancho", "gatuno", "granza", "gustar", "hembra", "hincar", "huerto",
    "jarana", "jueves", "lastra", "limite", "mejora", "mentor", "mezcla", "moreno", "narrar", "novela", "nucleo",
    "obviar", "ofensa", "palomo", "pecoso", "pegado", "pelaje", "peludo", "pierde", "pivote", "ponche", "potaje",
    "primor", "prueba", "puerca", "puerto", "punzon", "rancho", "rebaja", "recaer", "recelo", "regalo", "regalo",
    "reglar", "repeso", "reseco", "resina", "ribete", "ricura", "robado", "romero", "rondar", "rotulo", "rotura",
    "rugoso", "tabaco", "tajada", "tapada", "tapado", "tejano", "tentar", "tirada", "tostar", "trampa", "trasgo",
    "trasgo", "tribal", "tribal", "tumbar", "tutear", "vector", "velada", "verdad", "verdad", "vibrar", "volado",
};

constexpr float Y_PALABRA = 635;
constexpr float DESPUES_ACIERTO = 0.3f;

// n must be above zero, since a remainder by zero is undefined; obtenerCasillaSig tests for an
// empty list before it calls.
int aleatorio(size_t n) {
    return eng::nextRandom() % static_cast<int>(n);
}

}  // namespace

bool MiniJuego_2_palabrasDeslizando::init(DatosPartida* datos) {
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

void MiniJuego_2_palabrasDeslizando::ponerDatosPartida() {
    Utilidades::crearFicheroPlist("letras_tocadas.plist");
    Utilidades::crearFicheroPlist("letras.plist");
    Utilidades::crearFicheroPlist("letras_teclado.plist");
    fondo_ = Piezas::imagen(this, "fondo_juego_2.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(false, false, 0);
    // The seed is in whole seconds, so two set-ups within the same second start the same sequence
    // of draws.
    eng::seedRandom(static_cast<uint32_t>(eng::wallClockSeconds()));
    labelPuntos->setPosition(394, 747);
    labelTiempo->setPosition(69, 745);
    // Touches are refused until empezarJuego turns this on, once the grid exists.
    juegoActivo = false;
    numJuego = 2;

    listenerTablero = eng::EventListenerTouchOneByOne::create();
    listenerTablero->setSwallowTouches(true);
    listenerTablero->onTouchBegan = [this](eng::Touch*, eng::Event*) { return empiezaTrazo(); };
    listenerTablero->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { mueveTrazo(touch); };
    listenerTablero->onTouchEnded = [this](eng::Touch*, eng::Event*) { terminaTrazo(); };
    // A touch the system takes away ends the trace as a lifted finger does.
    listenerTablero->onTouchCancelled = [this](eng::Touch*, eng::Event*) { terminaTrazo(); };
    Piezas::engancharBotones(listenerTablero.get(), {fondo_});

    // The lists must be filled before the round starts, because empezarJuego draws the first word
    // from them.
    crearPalabras();
    arrancarRonda([this] { empezarJuego(this); });
}

void MiniJuego_2_palabrasDeslizando::crearPalabras() {
    casillasUsadas.fill(false);
    abecedario.clear();
    for (char c = 'a'; c <= 'z'; ++c) abecedario.push_back(c);
    palabras4.assign(std::begin(PALABRAS_4), std::end(PALABRAS_4));
    palabras5.assign(std::begin(PALABRAS_5), std::end(PALABRAS_5));
    palabras6.assign(std::begin(PALABRAS_6), std::end(PALABRAS_6));
}

void MiniJuego_2_palabrasDeslizando::empezarJuego(eng::Node*) {
    eng::log("empezarJuego");
    // The order counts: crearPalabra reaches tiles by their index in casillasTablero, so the grid
    // has to be there before the first word is set.
    crearCasillasIniciales();
    juegoActivo = true;
    programarTiempo();
    reiniciamosNuevaPalabra(this);
}

// The width keeps 35 for margins, 17 of it on the left. The height is cut into six bands for five
// rows, which leaves the top for the word. In a 480 x 800 view a cell is 111.25 by about 111.67,
// and cell 6 (column 2, row 1) comes to about 295.1, 184.5, cut to (295, 184).
eng::Vec2 MiniJuego_2_palabrasDeslizando::posicionCasilla(int k) const {
    const float columna = static_cast<float>(k % COLUMNAS), fila = static_cast<float>(k / COLUMNAS);
    const float ancho = (tamVisible.width - 35) / 4, alto = (tamVisible.height - 130) / 6;
    return {static_cast<float>(static_cast<int>(ancho * columna + ancho / 2 + 17)),
            static_cast<float>(static_cast<int>(alto * fila + alto / 2 + 17))};
}

void MiniJuego_2_palabrasDeslizando::crearCasillasIniciales() {
    for (int k = 0; k < NUM_CASILLAS; ++k) {
        // The letter here is only a start: the tile stays hidden until crearPalabra gives it its
        // real one.
        Casilla* casilla = Casilla::create("a.png", "a.png");
        casilla->setPosition(posicionCasilla(k));
        casilla->setVisible(false);
        casilla->imagenOn->setPosition(posicionCasilla(k));
        casilla->imagenOn->setVisible(false);
        addChild(casilla);
        // The lit picture is a sibling of its tile, not a child: a hidden node hides its children,
        // and letraTocada hides the tile just when it shows this picture.
        addChild(casilla->imagenOn.get());
        // The index in this list is the cell number, which the path and crearPalabra rely on.
        casillasTablero.pushBack(casilla);
    }
}

void MiniJuego_2_palabrasDeslizando::reiniciamosNuevaPalabra(eng::Node*) {
    // A call delayed by animarAcierto can arrive after the clock has run out.
    if (tiempo <= 0) return;
    // Only the top row is rebuilt; the grid tiles stay and are given new letters.
    for (Casilla* casilla : casillasPalabra) casilla->removeFromParentAndCleanup(true);
    casillasPalabra.clear();
    casillasUsadas.fill(false);

    // The generator was seeded once, at the set-up: each word is a new draw, also within one second.
    const std::vector<std::string>* listas[] = {&palabras4, &palabras5, &palabras6};
    const std::vector<std::string>& lista = *listas[aleatorio(3)];
    palabraActual = lista[static_cast<size_t>(aleatorio(lista.size()))];
    crearPalabraPeque();

    const std::vector<int> camino = obtenerArrayPosPalabra();
    // A cell on the path takes the letter at its place in the path, any other cell a random one.
    // For "casa" on the path 5, 6, 10, 9, cell 10 is third and gets 's'. Filler can repeat the
    // word's letters, so the word may also be found over other tiles; letraTocada accepts that, as
    // it compares letters and not cells.
    for (int k = 0; k < NUM_CASILLAS; ++k) {
        const auto j = std::find(camino.begin(), camino.end(), k);
        const char letra = j != camino.end() ? palabraActual[static_cast<size_t>(j - camino.begin())]
                                             : abecedario[static_cast<size_t>(aleatorio(abecedario.size()))];
        crearPalabra(fmt::format("{}.png", letra), k, letra);
    }
}

void MiniJuego_2_palabrasDeslizando::crearPalabraPeque() {
    const float ancho = tamVisible.width;
    const size_t n = palabraActual.size();
    // The start moves left as the word grows: in a 480-wide view the first tile stands at x 165,
    // 140 or 116 for 4, 5 or 6 letters, the added 20 included. The step between letters is the
    // tile's own width.
    const float s = n == 4 ? ancho / 3.3f : n == 5 ? ancho * 0.25f : ancho / 5;
    for (size_t i = 0; i < n; ++i) {
        Casilla* casilla = Casilla::create(fmt::format("letra_teclado_{}.png", palabraActual[i]));
        const float w = casilla->getContentSize().width;
        casilla->setPosition(static_cast<float>(static_cast<int>(s + w * static_cast<float>(i) + 20)), Y_PALABRA);
        casilla->letra = palabraActual[i];
        addChild(casilla);
        casillasPalabra.pushBack(casilla);
    }
}

// A random walk that does not enter a cell twice. It expects casillasUsadas to be all free on
// entry and leaves the path's cells marked. A word of 5 or 6 letters can get stuck: the walk 1, 5,
// 4, 0 ends in a corner whose two neighbours are both taken.
std::vector<int> MiniJuego_2_palabrasDeslizando::obtenerArrayPosPalabra() {
    eng::log("palabra %s", palabraActual.c_str());
    // A walk that runs into a dead end starts again elsewhere; the cell it got stuck on stays taken.
    for (;;) {
        std::vector<int> camino;
        // The start is not tested against casillasUsadas, so a new attempt may begin on the very
        // cell where the last one got stuck.
        int actual = aleatorio(NUM_CASILLAS);
        eng::log("casilla: %d", actual);
        casillasUsadas[static_cast<size_t>(actual)] = true;
        camino.push_back(actual);
        while (camino.size() < palabraActual.size()) {
            const int siguiente = obtenerCasillaSig(actual);
            eng::log("la casi vale: %d", siguiente);
            if (siguiente < 0) break;
            eng::log("casilla: %d", siguiente);
            casillasUsadas[static_cast<size_t>(siguiente)] = true;
            camino.push_back(siguiente);
            actual = siguiente;
        }
        if (camino.size() >= palabraActual.size()) return camino;
        // This also frees a cell kept from an earlier failure, so at most one mark carries over to
        // the next attempt.
        for (int k = 0; k < NUM_CASILLAS; ++k)
            if (k != actual) casillasUsadas[static_cast<size_t>(k)] = false;
        eng::log("palabraMal: %d", 1);
    }
}

int MiniJuego_2_palabrasDeslizando::obtenerCasillaSig(int casilla) {
    const int columna = casilla % COLUMNAS, fila = casilla / COLUMNAS;
    std::vector<int> libres;
    auto probar = [&](bool dentro, int vecina) {
        // The bounds test comes first, so a neighbour outside the grid is not looked up: cell 2
        // minus 4 would be a negative index. The column tests matter too, as cell 3 plus 1 is 4,
        // which lies at the far end of the next row.
        if (dentro && !casillasUsadas[static_cast<size_t>(vecina)]) libres.push_back(vecina);
    };
    probar(columna > 0, casilla - 1);
    probar(columna < COLUMNAS - 1, casilla + 1);
    probar(fila < FILAS - 1, casilla + COLUMNAS);
    probar(fila > 0, casilla - COLUMNAS);
    return libres.empty() ? -1 : libres[static_cast<size_t>(aleatorio(libres.size()))];
}

// Besides the new letter, this puts back the look a trace changed: the lit picture goes and the
// plain tile shows again.
void MiniJuego_2_palabrasDeslizando::crearPalabra(const std::string& imagen, int k, char letra) {
    Casilla* casilla = casillasTablero.at(static_cast<size_t>(k));
    casilla->setPicture(imagen);
    casilla->imagenOn->setPicture(fmt::format("{}_on.png", letra));
    casilla->imagenOn->setVisible(false);
    casilla->letra = letra;
    casilla->setVisible(true);
}

// ---- the trace

bool MiniJuego_2_palabrasDeslizando::empiezaTrazo() {
    // One finger at a time: while tocando is set, a second touch is refused.
    if (hayPopup || hayCargando || !juegoActivo || tocando) return false;
    // The text starts empty with each accepted touch. No tile is taken here; letters join only
    // when the finger moves.
    letrasTocadas.str("");
    tocando = true;
    return true;
}

void MiniJuego_2_palabrasDeslizando::mueveTrazo(eng::Touch* touch) {
    if (hayPopup || hayCargando || !juegoActivo) return;
    // The point is in the background's space while the tiles' boxes are in the round's, so the two
    // agree only as long as the background is unscaled and its lower left corner lies at the
    // round's origin.
    const eng::Vec2 punto = fondo_->convertToNodeSpace(touch->getLocation());
    // The loop runs over a copy, so it stays valid even if a call under letraTocada changes the
    // list.
    const eng::RefVector<Casilla> tablero = casillasTablero;
    for (Casilla* casilla : tablero)
        if (!casilla->tocada && casilla->getBoundingBox().containsPoint(punto)) letraTocada(casilla);
}

void MiniJuego_2_palabrasDeslizando::terminaTrazo() {
    if (hayPopup || hayCargando || !juegoActivo) return;
    tocando = false;
    for (Casilla* casilla : casillasTablero) {
        casilla->tocada = false;
        casilla->setVisible(true);
        casilla->imagenOn->setVisible(false);
    }
}

void MiniJuego_2_palabrasDeslizando::letraTocada(Casilla* casilla) {
    // The finger stays on a tile over several moves; the mark makes the tile count once per trace.
    casilla->tocada = true;
    letrasTocadas << casilla->letra;
    casilla->setVisible(false);
    casilla->imagenOn->setVisible(true);
    casilla->imagenOn->runAction(eng::ScaleTo::create(0.05f, 1.1f));
    // The whole trace must equal the word, so a wrong letter spoils it until the next touch:
    // "cxasa" does not count as "casa". Nothing here asks that the tiles be neighbours.
    if (letrasTocadas.str() != palabraActual) return;
    eng::log("palabra acertada!!!!");
    Sonidos::sonarPuntos();
    puntos += PUNTOS_PALABRA;
    guardarDatosTrampas();
    // Equality works because 20 is a multiple of 2: ten words from zero land on it exactly. With 3
    // points a word the sum would step from 18 to 21 and the round would not end here.
    if (puntos == PUNTOS_FIN) mandarJugada(this);
    ponerPuntos();
    animarAcierto();
}

void MiniJuego_2_palabrasDeslizando::animarAcierto() {
    // The wait leaves the found word lit for a moment before the grid is lettered anew.
    eng::afterDelay(this, DESPUES_ACIERTO, [this] { reiniciamosNuevaPalabra(this); });
}
