// MoveSlow: a slow vertical bob. Each frame the target moves 0.1 down or up, turning when it is more than 10
// from where it started; when the action ends the target goes back to its start.
#pragma once

#include "engine/actions/Action.h"

class MoveSlow : public eng::ActionInterval {
public:
    // Autoreleased, lasting `duracion` seconds.
    static MoveSlow* create(float duracion);
    MoveSlow* clone() const override { return create(getDuration()); }

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    // Once a frame, whatever the elapsed time: one step of 0.1.
    void update(float t) override;

private:
    explicit MoveSlow(float duracion) : eng::ActionInterval(duracion) {}

    static constexpr float PASO = 0.1f;
    static constexpr float LIMITE = 10.0f;

    float inicioX_ = 0;
    float inicioY_ = 0;
    float desplazamiento_ = 0;
    bool bajando_ = true;
};
