// The explosion preset.
#include "core/Particulas.h"

#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"

namespace {
// Builds a one-shot burst. The creation method allocates a system, gives it its capacity and only
// then applies the preset, because the preset derives the emission rate from that capacity.
constexpr int PARTICULAS_EXPLOSION = 700;
constexpr float DURACION_EXPLOSION = 0.1f;
}  // namespace

Particulas* Particulas::createExplosion() {
    auto* sistema = new Particulas();
    if (!sistema->initWithTotalParticles(PARTICULAS_EXPLOSION)) {
        // The system is not autoreleased yet at this point, so a failed set-up has to free it by
        // hand.
        delete sistema;
        return nullptr;
    }
    sistema->ponerExplosion();
    sistema->autorelease();
    return sistema;
}

void Particulas::ponerExplosion() {
    setDuration(DURACION_EXPLOSION);
    setGravity({0, 0});
    setSpeed(700);
    setSpeedVar(400);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    const eng::Size ventana = eng::Director::instance().getWinSize();
    setPosition(ventana.width / 2, ventana.height / 2);
    setPosVar({0, 0});
    setLife(5);
    setLifeVar(2);
    setStartSize(15);
    setStartSizeVar(10);
    setEndSize(kEndSizeEqualToStartSize);
    // 700 particles over 0.1 s make 7000 per second, so the burst can use its whole capacity. The
    // duration must already be set, since it is the divisor.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getDuration());
    setStartColor({0.7f, 0.1f, 0.2f, 1.0f});
    setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    setEndColor({0.5f, 0.5f, 0.5f, 0});
    setEndColorVar({0.5f, 0.5f, 0.5f, 0});
    setTexture(eng::TextureCache::instance().addImage("stars.png"));
    setBlendAdditive(false);
}
