// The gravity-mode particle system: emission, the step of each particle, and drawing.
#include "engine/scene/ParticleSystemQuad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/render/Canvas.h"

namespace eng {

namespace {
// Simulates a pool of short-lived particles and draws them as textured squares. Init schedules a
// timer under the key "particles" that calls update, which first emits, then ages and moves the
// pool, and finally may take the node out of its parent. A particle's start values and rates of
// change are fixed at birth, so a later setter affects only new ones. Emission rests on active_
// and its counters, which resetSystem and stopSystem change together; draw only reads the pool.
constexpr float kPi = 3.14159265358979323846f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clamping keeps a channel in [0, 1]: base 0.9 with variance 0.3 and r = 1 gives 1.2, stored as 1.
Color4F varied(const Color4F& base, const Color4F& variance, float r1, float r2, float r3, float r4) {
    return {clamp01(base.r + variance.r * r1), clamp01(base.g + variance.g * r2),
            clamp01(base.b + variance.b * r3), clamp01(base.a + variance.a * r4)};
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(total)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuad::initWithTotalParticles(int total) {
    if (total < 0) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTotalParticles(total);
    schedule([this](float seconds) { update(seconds); }, 0, "particles");
    return true;
}

std::string ParticleSystemQuad::describe() const {
    return fmt::format("{} particles {}/{}{}", Node::describe(), particles_.size(), total_,
                       active_ ? " active" : "");
}

void ParticleSystemQuad::setTotalParticles(int total) {
    total_ = std::max(0, total);
    particles_.reserve(static_cast<size_t>(total_));
    // Lowering the limit drops live particles from the end of the vector at once.
    if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(static_cast<size_t>(total_));
}

void ParticleSystemQuad::resetSystem() {
    // The generator is not reseeded here, so a second run continues its sequence instead of
    // repeating the first.
    active_ = true;
    elapsedMicros_ = 0;
    emitMicros_ = 0;
    emitted_ = 0;
    particles_.clear();
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsedMicros_ = secondsToMicros(std::max(0.0f, duration_));
    emitMicros_ = 0;
    emitted_ = 0;
}

float ParticleSystemQuad::random11() {
    // 24 bits of the generator, mapped onto [-1, 1].
    const auto bits = static_cast<uint32_t>(random_() - std::minstd_rand::min()) & 0xFFFFFF;
    // A float holds every 24-bit integer exactly, so both ends are reached: 0 gives -1 and
    // 0xFFFFFF gives 1.
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

void ParticleSystemQuad::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    const float px = random11(), py = random11();  // named: the order of draws is part of a seeded run
    p.position = Vec2(posVar_.x * px, posVar_.y * py);

    const float r1 = random11(), r2 = random11(), r3 = random11(), r4 = random11();
    const Color4F start = varied(startColor_, startColorVar_, r1, r2, r3, r4);
    const float e1 = random11(), e2 = random11(), e3 = random11(), e4 = random11();
    const Color4F end = varied(endColor_, endColorVar_, e1, e2, e3, e4);
    p.color = start;

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    float endSize = p.size;
    // The sentinel skips a draw, so switching to or from it shifts the later values of a seeded
    // run.
    if (endSize_ != kEndSizeEqualToStartSize) endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());

    // Rates are per second of life: size 10 shrinking to 4 over 2 s gives -3. A zero life would
    // divide by zero; such a particle is still added, and dies in the same update.
    if (p.timeToLive > 0) {
        const float t = p.timeToLive;
        p.deltaColor = {(end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t,
                        (end.a - start.a) / t};
        p.deltaSize = (endSize - p.size) / t;
    } else {
        p.deltaColor = {0, 0, 0, 0};
    }

    const float angle = (angle_ + angleVar_ * random11()) * kPi / 180.0f;
    const float speed = speed_ + speedVar_ * random11();
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float seconds) {
    const float dt = std::max(0.0f, seconds);
    const int64_t dtMicros = std::llround(static_cast<double>(dt) * 1e6);
    if (active_ && emissionRate_ > 0) {
        // Counted in whole microseconds, so that 0.1 s at 7000 a second gives exactly 700 particles. Time
        // spent full owes no particles.
        const size_t total = static_cast<size_t>(total_);
        if (particles_.size() < total) {
            emitMicros_ += dtMicros;
            // At 100 a second, a 16 ms step owes floor(1.6) = 1; after the next, floor(3.2) = 3
            // are owed in total, so two more are born. The fraction carries over because the time
            // is kept, not the remainder.
            const auto owed =
                static_cast<int64_t>(std::floor(static_cast<double>(emitMicros_) * emissionRate_ / 1e6));
            while (emitted_ < owed && particles_.size() < total) {
                addParticle();
                ++emitted_;
            }
            // Both counters must restart together, since emitted_ is compared with what
            // emitMicros_ owes. Particles still owed when the pool fills are dropped.
            if (particles_.size() >= total) {
                emitMicros_ = 0;
                emitted_ = 0;
            }
        }
        elapsedMicros_ += dtMicros;
        // Checked after emission, so the step that crosses the end still emits for its whole
        // length.
        if (duration_ != kDurationInfinity && elapsedMicros_ >= secondsToMicros(duration_)) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put so that the moved particle gets its step too.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial;
        const float distance = p.position.length();
        // A particle exactly on the emitter has no outward direction, and its zero distance must
        // not be divided by.
        if (distance > 0) radial = p.position * (1.0f / distance);
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position and the new value moves the particle: from rest, an
        // acceleration of 100 over 0.1 s gives speed 10 and a move of 1.
        p.direction = p.direction + accel * dt;
        p.position = p.position + p.direction * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemove_) {
        // The parent may hold the last reference, so this one keeps the object alive until
        // removeFromParent has returned. Nothing after this block may touch members.
        RefPtr<Node> keep(this);
        unschedule("particles");
        removeFromParent();
    }
}

void ParticleSystemQuad::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    if (!texture_) return;
    const Size pixels = texture_->pixelSize();
    const Rect source(0, 0, pixels.width, pixels.height);
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        Color4B c = p.color.toColor4B();
        // The particle's own alpha is scaled by the node's opacity: 200 at opacity 128 gives 100.
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        const float half = p.size / 2;
        canvas.drawTexture(toWorld, *texture_, source,
                           Rect(p.position.x - half, p.position.y - half, p.size, p.size), c);
    }
}

}  // namespace eng
