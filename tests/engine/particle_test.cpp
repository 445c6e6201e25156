// The gravity-mode particle system: emission over its duration, the end of a run and removal of the finished
// system, values drawn within their variances, motion under gravity, and seeded runs that repeat exactly.
#include <gtest/gtest.h>

#include "engine/scene/ParticleSystemQuad.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingCanvas.h"

namespace {

using eng::Color4F;
using eng::ParticleSystemQuad;

struct ParticleTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    void SetUp() override { h.director().runWithScene(scene); }

    // The explosion of the game's effects, with a shorter life.
    static ParticleSystemQuad* explosion() {
        ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(700);
        p->setDuration(0.1f);
        p->setGravity({0, 0});
        p->setSpeed(700);
        p->setSpeedVar(400);
        p->setRadialAccel(0);
        p->setRadialAccelVar(0);
        p->setTangentialAccel(0);
        p->setTangentialAccelVar(0);
        p->setAngle(90);
        p->setAngleVar(360);
        p->setPosition(240, 400);
        p->setPosVar({0, 0});
        p->setLife(1);
        p->setLifeVar(0.5f);
        p->setStartSize(15);
        p->setStartSizeVar(10);
        p->setEndSize(ParticleSystemQuad::kEndSizeEqualToStartSize);
        p->setEmissionRate(700 / 0.1f);
        p->setStartColor({0.7f, 0.1f, 0.2f, 1});
        p->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
        p->setEndColor({0.5f, 0.5f, 0.5f, 0});
        p->setEndColorVar({0.5f, 0.5f, 0.5f, 0});
        p->setBlendAdditive(false);
        return p;
    }
};

TEST_F(ParticleTest, EmitsForItsDurationThenEndsAndRemovesItself) {
    ParticleSystemQuad* p = explosion();
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p, 10);
    eng::WeakRef<ParticleSystemQuad> weak(p);
    h.step();
    EXPECT_EQ(p->getParticleCount(), 116);  // 7000 a second for 1/60 s
    h.step(4);
    EXPECT_TRUE(p->isActive());
    h.step();  // 0.1 s: all 700 out, and the emitter stops
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 700);
    h.advance(1.3);  // the longest life is 1.5 s
    ASSERT_FALSE(weak.expired());
    h.advance(0.2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, WithoutAutoRemoveOrWithoutEndItStays) {
    ParticleSystemQuad* finite = explosion();
    ParticleSystemQuad* endless = explosion();
    endless->setDuration(ParticleSystemQuad::kDurationInfinity);
    endless->setTotalParticles(50);
    scene->addChild(finite);
    scene->addChild(endless);
    h.advance(3);
    EXPECT_EQ(finite->getParent(), scene);
    EXPECT_EQ(finite->getParticleCount(), 0);
    EXPECT_TRUE(endless->isActive());
    EXPECT_GT(endless->getParticleCount(), 0);
    EXPECT_LE(endless->getParticleCount(), 50);  // never more than the total
    endless->stopSystem();
    h.advance(2);
    EXPECT_EQ(endless->getParticleCount(), 0);

    // A system outside the running scene does not step.
    ParticleSystemQuad* idle = explosion();
    eng::RefPtr<ParticleSystemQuad> keep(idle);
    h.advance(0.5);
    EXPECT_EQ(idle->getParticleCount(), 0);
    finite->resetSystem();
    h.step();
    EXPECT_GT(finite->getParticleCount(), 0);
}

TEST_F(ParticleTest, ValuesStayWithinTheirVariances) {
    ParticleSystemQuad* p = explosion();
    p->setPosVar({20, 5});
    scene->addChild(p);
    h.step(2);
    ASSERT_GT(p->getParticleCount(), 0);
    for (const auto& q : p->particles()) {
        EXPECT_GE(q.size, 5);
        EXPECT_LE(q.size, 25);
        EXPECT_EQ(q.deltaSize, 0);  // end size equal to the start size
        EXPECT_LE(q.timeToLive, 1.5f);
        const float speed = q.direction.length();
        EXPECT_GE(speed, 299);
        EXPECT_LE(speed, 1101);
        for (float c : {q.color.r, q.color.g, q.color.b, q.color.a}) {
            EXPECT_GE(c, -0.05f);
            EXPECT_LE(c, 1.05f);
        }
    }
    // Positions are in the system's space: within the position variance plus two steps of flight.
    for (const auto& q : p->particles()) EXPECT_LE(std::abs(q.position.x), 20 + 2 * 1101 / 60.0f + 1);
}

TEST_F(ParticleTest, GravityAndRadialAccelerationMoveParticles) {
    ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
    p->setEmissionRate(1000);
    p->setLife(10);
    p->setStartSize(4);
    p->setEndSize(8);
    p->setGravity({0, -100});
    scene->addChild(p);
    h.step(2);
    ASSERT_EQ(p->getParticleCount(), 1);
    h.advance(1);
    const auto& q = p->particles()[0];
    EXPECT_NEAR(q.position.y, -0.5 * 100 * 1.0, 6);  // about g t^2 / 2, stepped once a frame
    EXPECT_NEAR(q.position.x, 0, 1e-4);
    EXPECT_NEAR(q.size, 4 + 0.4 * 1.0167, 0.05);  // 4 to 8 over 10 s

    ParticleSystemQuad* r = ParticleSystemQuad::createWithTotalParticles(1);
    r->setEmissionRate(1000);
    r->setLife(10);
    r->setSpeed(10);
    r->setRadialAccel(50);  // pushes away from the emitter along its flight
    scene->addChild(r);
    h.step(2);
    h.advance(1);
    EXPECT_GT(r->particles()[0].position.x, 10 + 20);
}

TEST_F(ParticleTest, ASeededRunRepeatsExactly) {
    auto run = [this](uint32_t seed) {
        ParticleSystemQuad* p = explosion();
        p->setRandomSeed(seed);
        scene->addChild(p);
        h.advance(0.3);
        std::vector<float> values;
        for (const auto& q : p->particles())
            for (float v : {q.position.x, q.position.y, q.size, q.color.r, q.color.a, q.timeToLive})
                values.push_back(v);
        p->removeFromParent();
        return values;
    };
    const auto first = run(42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleTest, DrawsOneTexturedQuadPerParticle) {
    ParticleSystemQuad* p = explosion();
    scene->addChild(p);
    h.step(2);
    test::RecordingCanvas canvas;
    canvas.drawTree(scene);
    EXPECT_TRUE(canvas.calls.empty());  // no texture, nothing drawn
    eng::RefPtr<eng::Texture> stars = eng::RefPtr<eng::Texture>::adopt(new eng::Texture("stars.png", {32, 32}));
    p->setTexture(stars.get());
    canvas.drawTree(scene);
    ASSERT_EQ(canvas.calls.size(), static_cast<size_t>(p->getParticleCount()));
    const auto& q = p->particles()[0];
    EXPECT_EQ(canvas.calls[0].source, eng::Rect(0, 0, 32, 32));
    EXPECT_NEAR(canvas.calls[0].dest.size.width, q.size, 1e-4);
    EXPECT_NEAR(canvas.calls[0].worldBounds.midX(), 240 + q.position.x, 1e-2);
}

}  // namespace
