// The bobbing action.
#include "core/MoveSlow.h"

#include "engine/scene/Node.h"

// Bobs a node by a fixed step per update: startWithTarget records the origin, update tracks the
// offset from it, and stop restores it.
MoveSlow* MoveSlow::create(float duracion) {
    auto* accion = new MoveSlow(duracion);
    accion->autorelease();
    return accion;
}

void MoveSlow::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    inicioX_ = target->getPositionX();
    inicioY_ = target->getPositionY();
    desplazamiento_ = 0;
    bajando_ = true;
}

void MoveSlow::stop() {
    if (target_) target_->setPosition(inicioX_, inicioY_);
    eng::ActionInterval::stop();
}

void MoveSlow::update(float) {
    if (!target_) return;
    // The turn is decided before the step, from the offset the last update left, so the swing goes
    // slightly past 10.
    if (desplazamiento_ < -LIMITE) bajando_ = false;
    if (desplazamiento_ > LIMITE) bajando_ = true;
    const float paso = bajando_ ? -PASO : PASO;
    target_->setPosition(inicioX_, target_->getPositionY() + paso);
    desplazamiento_ += paso;
}
