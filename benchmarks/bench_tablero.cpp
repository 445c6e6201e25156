// One frame of the rosco board in play (the 24 letters, the keyboard, the clock ticking and the validate button
// pulsing), headless and drawn offscreen, beside a bare engine frame of as many plain nodes showing the same
// pictures and texts, drawn by the same renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Aplicacion.h"
#include "core/DatosPartida.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/widgets/Label.h"
#include "match/PantallaTablero.h"

namespace {

const char* const PALABRAS[PantallaTablero::NUM_LETRAS_ROSCO] = {
    "ABEJA", "BARCO", "CASA", "DEDO",  "ELEFANTE", "FOCA",  "GATO", "HIELO", "ISLA", "JIRAFA", "KILO", "LUNA",
    "MESA",  "NUBE",  "OSO",  "PERRO", "QUESO",    "RATON", "SOL",  "TREN",  "UVA",  "VACA",   "TAXI", "ZORRO"};

// Frames between two lightings of the validate button (its pulse lasts 9.8 s).
constexpr int FRAMES_PULSO = 500;

struct Motor {
    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::FrameClock clock;

    explicit Motor(bool dibujar = true) {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
        eng::FileUtils::setWritablePath((std::filesystem::temp_directory_path() / "bench_tablero").string());
        Aplicacion::prepararMotor();
        if (!dibujar) return;
        renderer = eng::SdlRenderer::createOffscreen(480, 800);
        eng::Director::instance().setRenderer(renderer.get());
    }
    ~Motor() {
        eng::Director::instance().setRenderer(nullptr);
        eng::Director::reset();
    }
    void frame() { eng::Director::instance().stepFrame(clock.nextDelta()); }
};

size_t contarNodos(const eng::Node* nodo) {
    size_t n = 1;
    for (const eng::Node* hijo : nodo->getChildren()) n += contarNodos(hijo);
    return n;
}

// A board in play: the clock far from its end, the first word typed so the validate button pulses.
PantallaTablero* tableroEnJuego(Motor& motor) {
    auto datos = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    datos->idPartida = "bench";
    datos->segundos1 = {"0", "0", "0", "0"};
    for (int k = 0; k < PantallaTablero::NUM_LETRAS_ROSCO; ++k) {
        const std::string palabra = PALABRAS[k];
        datos->rosco.pushBack(eng::RefPtr<Pregunta>::adopt(
                                  new Pregunta(k, palabra.substr(0, 1), "Definicion de " + palabra, palabra, 1))
                                  .get());
    }
    eng::Scene* escena = PantallaTablero::createScene(datos.get(), false);
    eng::Director::instance().runWithScene(escena);
    motor.frame();
    auto* tablero = static_cast<PantallaTablero*>(escena->getChildByTag(TAG_PANTALLA));
    tablero->tiempo = 1000000000;
    for (char c : tablero->palabraActual) tablero->ponerLetra(c);
    return tablero;
}

// A plain node standing for one of the board's: the same picture or text at the same place, nothing running.
eng::Node* copiaDesnuda(const eng::Node* nodo) {
    eng::Node* copia = nullptr;
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(nodo)) {
        copia = eng::Sprite::createWithPicture(sprite->imageName());
    } else if (const auto* label = dynamic_cast<const eng::Label*>(nodo)) {
        copia = eng::Label::createWithTTF(label->getString(), label->getFontFile(), label->getFontSize(),
                                          label->getDimensions());
    } else {
        copia = eng::Node::create();
    }
    copia->setPosition(nodo->getParent() ? nodo->getParent()->convertToWorldSpace(nodo->getPosition())
                                         : nodo->getPosition());
    copia->setScale(nodo->getScaleX());
    copia->setVisible(nodo->isVisible());
    return copia;
}

void copiarDesnudo(const eng::Node* nodo, eng::Scene* destino) {
    for (const eng::Node* hijo : nodo->getChildren()) {
        destino->addChild(copiaDesnuda(hijo));
        copiarDesnudo(hijo, destino);
    }
}

// state.range(0): 1 drawn offscreen, 0 not drawn (the frame's logic alone).
void BM_FrameOfTheBoardInPlay(benchmark::State& state) {
    Motor motor(state.range(0) != 0);
    PantallaTablero* tablero = tableroEnJuego(motor);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % FRAMES_PULSO == 0) tablero->resaltarBTvalidar(true);
        motor.frame();
    }
    state.counters["nodos"] = static_cast<double>(contarNodos(eng::Director::instance().getRunningScene()));
}
BENCHMARK(BM_FrameOfTheBoardInPlay)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BareFrameOfAsManyNodes(benchmark::State& state) {
    Motor motor(state.range(0) != 0);
    tableroEnJuego(motor);
    eng::Scene* desnuda = eng::Scene::create();
    copiarDesnudo(eng::Director::instance().getRunningScene(), desnuda);
    eng::Director::instance().replaceScene(desnuda);
    motor.frame();
    motor.frame();
    for (auto _ : state) motor.frame();
    state.counters["nodos"] = static_cast<double>(contarNodos(eng::Director::instance().getRunningScene()));
}
BENCHMARK(BM_BareFrameOfAsManyNodes)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
