// What keeps a screen from holding the player for good: the way back through a loading overlay that has been up
// for ESPERA_MAXIMA_CARGANDO seconds, and the bounded waits for the Java layer's answers.
#include "core/PuentePlataforma.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

// ---- the way back through the overlay

void Alertas::caminoAtras(std::function<void()> salir) {
    salidaAtras_ = std::move(salir);
}

void Alertas::botonAtras(eng::Node* boton, std::function<void()> salir) {
    botonAtras_ = boton;
    salidaBotonAtras_ = std::move(salir);
}

bool Alertas::atrasLibre() const {
    return hayCargando && eng::Director::instance().timeMicros() - cargandoDesde_ >=
                              eng::secondsToMicros(ESPERA_MAXIMA_CARGANDO);
}

void Alertas::tocarAtrasEnCargando(eng::Touch* touch) {
    eng::Node* boton = botonAtras_.get();
    if (!atrasLibre() || !boton || !boton->isVisible() || !Piezas::tocaDentro(boton, touch)) return;
    salirPorAtras(salidaBotonAtras_ ? salidaBotonAtras_ : salidaAtras_);
}

void Alertas::escucharAtrasEnCargando() {
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    auto* tecla = eng::EventListenerKeyboard::create();
    tecla->onKeyReleased = [this](eng::KeyCode codigo, eng::Event* event) {
        if (codigo != eng::KeyCode::Back || !atrasLibre() || !salidaAtras_) return;
        event->stopPropagation();
        salirPorAtras(salidaAtras_);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(tecla, capaCargando);
}

void Alertas::salirPorAtras(const std::function<void()>& salir) {
    if (!salir) return;
    eng::log("ATRAS tras la espera");
    const std::function<void()> copia = salir;  // the screen may go with it
    copia();
}

// ---- waits for the Java layer

void Alertas::esperarPuente(const char* grupo, std::function<void()> vencida) {
    stopActionByTag(TAG_ESPERA_PUENTE);
    eng::afterDelay(
        this, ESPERA_PUENTE,
        [this, grupo = std::string(grupo), vencida = std::move(vencida)] {
            eng::log("sin respuesta del telefono en %s", grupo.c_str());
            PuentePlataforma::quitarSelectoresGrupo(grupo);
            ocultarCargando();
            if (vencida)
                vencida();
            else
                mostrarAlerta("error_plataforma", "");
        },
        TAG_ESPERA_PUENTE);
}

void Alertas::terminarEsperaPuente() {
    stopActionByTag(TAG_ESPERA_PUENTE);
}
