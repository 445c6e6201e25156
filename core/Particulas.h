// The game's particle effects: presets of the engine's gravity-mode particle system.
#pragma once

#include "engine/scene/ParticleSystemQuad.h"

class Particulas : public eng::ParticleSystemQuad {
public:
    // A burst of 700 "stars.png" particles from the centre of the window, emitted in 0.1 s; autoreleased, null
    // when the system cannot be set up. Without the star image the particles are still there, undrawn.
    static Particulas* createExplosion();
    std::string typeName() const override { return "Particulas"; }

    Particulas() = default;

private:
    void ponerExplosion();
};
