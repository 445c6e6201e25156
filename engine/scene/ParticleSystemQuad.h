// A particle system in gravity mode, each particle drawn as a textured quad. Particles are born at the
// emitter (position variance around it), fly off at an angle and speed, pulled by gravity and by radial and
// tangential acceleration, and change size and colour over their life. Every value has a variance: the value
// drawn is value + variance * r, r uniform in [-1, 1] from the system's own generator (seeded by a setter).
//
// The system steps once a frame while it is in the running scene. When its duration is over it stops
// emitting; once its last particle has died it removes itself, if auto-remove is set.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace eng {

class ParticleSystemQuad : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kEndSizeEqualToStartSize = -1;

    struct Particle {
        Vec2 position;   // in the system's own space
        Vec2 direction;  // velocity, units a second
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float timeToLive = 0;
        float radialAccel = 0;
        float tangentialAccel = 0;
    };

    static ParticleSystemQuad* createWithTotalParticles(int total);
    // Subclasses set their presets after this.
    virtual bool initWithTotalParticles(int total);
    std::string typeName() const override { return "ParticleSystemQuad"; }
    std::string describe() const override;

    void setTotalParticles(int total);
    int getTotalParticles() const { return total_; }
    // Seconds of emission; kDurationInfinity emits until stopped.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    // kEndSizeEqualToStartSize keeps each particle at its start size.
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    // Additive blending is asked of the renderer; off by default.
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    bool isBlendAdditive() const { return blendAdditive_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // Starts emitting again from time 0 (live particles are dropped).
    void resetSystem();
    // Stops emitting; live particles run out their life.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of `seconds` (the frame's time while running).
    void update(float seconds);
    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    ParticleSystemQuad() = default;

private:
    float random11();
    void addParticle();

    int total_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Vec2 posVar_;
    RefPtr<Texture> texture_;
    bool blendAdditive_ = false;
    bool autoRemove_ = false;

    bool active_ = true;
    int64_t elapsedMicros_ = 0;
    int64_t emitMicros_ = 0;  // time emitting since the last time the system was full
    int64_t emitted_ = 0;     // particles emitted in that time
    std::vector<Particle> particles_;
    std::minstd_rand random_{1};
};

}  // namespace eng
