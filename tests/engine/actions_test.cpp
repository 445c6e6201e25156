// Actions on the frame time line: exact timing, composites, eases, frame animation, and removal from inside.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/director/MainThreadQueue.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;

// Steps an engine by hand and checks when actions act and where they leave a node. The fixture
// puts one node into a running scene; the tests attach actions, move time with step or advance,
// and read the node or the counters that callbacks raise. A step is 1/60 s, so results can be
// checked to the frame. The harness is declared first because members are built in order, and
// scene and node are created once it exists. The tests outside the fixture build their own
// harness, as they need several engines in a row.
struct ActionsTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* node = eng::Node::create();
    void SetUp() override {
        h.director().runWithScene(scene);
        scene->addChild(node);
    }
};

TEST_F(ActionsTest, SixtyFramesMakeOneSecondAndAnActionEndsInTheFrameThatReachesIt) {
    int calls = 0;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([&] { ++calls; })));
    // 59 frames are 983,333 microseconds, just short of the delay. The 60th reaches 1,000,000, and
    // the delay and the call both finish within it.
    h.step(59);
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(h.timeMicros(), 1'000'000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ADelayOfZeroFinishesOnTheNextFrameNotTheOneThatAddedIt) {
    int calls = 0;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create([&] {
        ++calls;
        // Added during a frame: first steps in the next one.
        node->runAction(eng::CallFunc::create([&] { ++calls; }));
    })));
    // This step ends the zero delay and makes the outer call. The action added by that call must
    // wait, so the count is 1 here and 2 after the next step.
    h.step();
    EXPECT_EQ(calls, 1);
    h.step();
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, IntervalActionsReachTheirEndValues) {
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->runAction(eng::Spawn::create(eng::MoveTo::create(0.5f, Vec2(110, 210)), eng::ScaleTo::create(0.5f, 2.0f),
                                       eng::FadeIn::create(0.25f), eng::RotateBy::create(0.5f, 90),
                                       eng::TintTo::create(0.5f, 255, 0, 0)));
    // Half way through the move, x is 10 + (110 - 10) * 0.5 = 60, while the shorter fade has
    // already ended and must hold its value until the others finish.
    h.advance(0.25);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getOpacity(), 255);
    h.advance(0.25);
    EXPECT_EQ(node->getPosition(), Vec2(110, 210));
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatCountsEachCycleAndAZeroSecondScaleAppliesWithinItsStep) {
    int calls = 0;
    // The 10-second pulse of a round clock: 14 times 0.7 s.
    auto* pulse = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.1f, 2),
                                        eng::ScaleTo::create(0.1f, 1), eng::DelayTime::create(0.1f),
                                        eng::ScaleTo::create(0.1f, 2), eng::ScaleTo::create(0.1f, 1),
                                        eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++calls; }));
    node->runAction(eng::Repeat::create(pulse, 14));
    // 9.8 s are 588 frames, which is exactly the end of the last cycle. The call sits at the end
    // of the pulse, so drift that lost one frame would leave the count at 13.
    h.advance(9.8);
    EXPECT_EQ(calls, 14);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setVisible(false);
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(0, 0), eng::Show::create(),
                                          eng::ScaleTo::create(0.2f, 1.3f)));
    // One step covers the zero-second scale, Show and the start of the growth. A frame is 1/12 of
    // 0.2 s, so the scale is at most about 1.3 / 12 = 0.11; without the reset to 0 it would still
    // be near 1.
    h.step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_LT(node->getScale(), 0.2f);
}

TEST_F(ActionsTest, EaseBackOutOvershootsThenSettles) {
    node->setPosition(0, 800);
    node->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.3f, Vec2(0, 0))));
    float lowest = 800;
    // 0.3 s are 18 frames. The lowest point is tracked on each of them because the overshoot lies
    // between the ends and is gone by the last frame.
    for (int i = 0; i < 18; ++i) {
        h.step();
        lowest = std::min(lowest, node->getPositionY());
    }
    EXPECT_LT(lowest, 0);  // past the end a little
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverKeepsCyclingUntilStoppedByTag) {
    int calls = 0;
    auto* forever = eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { ++calls; })));
    forever->setTag(7);
    node->runAction(forever);
    h.advance(2.0);
    // 2.0 / 0.5 gives 4 cycles; the further second after the stop would have added two more.
    EXPECT_EQ(calls, 4);
    node->stopActionByTag(7);
    h.advance(1.0);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionsTest, ASequenceWhoseCallRemovesItsOwnAncestorEndsSafely) {
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    // A weak reference does not keep the child alive, so it can show that the node was really
    // destroyed although its own sequence was running at the time.
    eng::WeakRef<eng::Node> weakChild(child);
    int after = 0;
    child->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                           eng::CallFunc::create([&] { parent->removeFromParent(); }),
                                           eng::CallFunc::create([&] { ++after; })));
    h.advance(0.2);
    EXPECT_EQ(after, 0);  // clean-up stopped the rest of the sequence
    EXPECT_TRUE(weakChild.expired());
    // The one child left is the fixture's node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceDropsTheNode) {
    auto* sprite = eng::Sprite::create();
    scene->addChild(sprite);
    eng::WeakRef<eng::Sprite> weak(sprite);
    sprite->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::RemoveSelf::create()));
    h.advance(0.2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningScenePauseAndResume) {
    node->runAction(eng::MoveBy::create(1.0f, Vec2(100, 0)));
    h.advance(0.5);
    // Removal drops the parent's reference, so the test holds one until the node is back in the
    // scene. Passing false for the clean-up keeps the action attached, merely paused.
    node->retain();
    node->removeFromParentAndCleanup(false);
    // This second must not count: x stays at 50, and the action still has 0.5 s to run when the
    // node returns.
    h.advance(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    scene->addChild(node);
    node->release();
    h.advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelay) {
    auto* texture = new eng::Texture("sheet", {40, 10});
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(eng::SpriteFrame::create("f" + std::to_string(i), texture, eng::Rect(10.f * i, 0, 10, 10)));
    // The frames hold the texture from here on, so the reference that came from new is given up.
    texture->release();
    auto* sprite = eng::Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, 0.1f))));
    std::vector<std::string> seen;
    // 0.1 s are 6 steps, so a cycle of four frames takes 24 and two take 48. Stopping at 47 keeps
    // a third "f0" out of the list.
    for (int i = 0; i < 47; ++i) {  // just under two cycles
        h.step();
        const std::string& name = sprite->getSpriteFrame()->name();
        // Records changes only, so the 6 steps that show the same frame give one entry.
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3"}));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
}

TEST(AfterDelay, CallsInTheActionsPhaseOfTheFirstFrameThatReachesItsTime) {
    struct Case {
        int startFrame;
        float seconds;
        int64_t firesAt;  // game time of the frame that calls
    };
    // Frames of 1/60 s: frame n ends at n * 1e6 / 60 microseconds, rounded down.
    for (const Case c : {Case{0, 0.0f, 16'666}, Case{0, 1.0f, 1'000'000}, Case{7, 0.25f, 366'666},
                         Case{3, 0.01f, 66'666}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s from frame " << c.startFrame);
        test::Harness fresh;
        auto* here = eng::Node::create();
        fresh.director().runWithScene(eng::Scene::create());
        fresh.scene()->addChild(here);
        // Moves the engine on first, since the delay counts from the current frame. Starting at
        // frame 7, 0.25 s are 15 frames, so the call comes in frame 22 at 366,666 microseconds.
        // Starting at frame 3, 0.01 s is less than one frame, so it comes in frame 4 at 66,666.
        fresh.step(c.startFrame);
        std::vector<std::string> order;
        int64_t calledAt = -1;
        eng::Action* action = eng::afterDelay(here, c.seconds, [&] {
            calledAt = fresh.timeMicros();
            order.push_back("call");
        });
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getTarget(), here);
        EXPECT_EQ(action->getTag(), eng::Action::INVALID_TAG);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // The comma expression logs the touch and returns false, so the listener does not claim
        // it.
        listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return order.push_back("input"), false; };
        fresh.director().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        here->schedule([&](float) { order.push_back("timer"); }, 0, "every frame");
        while (calledAt < 0 && fresh.timeMicros() < 2'000'000) {
            // Cleared before each step, so that the list ends up holding just the frame in which
            // the call came.
            order.clear();
            eng::MainThreadQueue::instance().post([&] { order.push_back("task"); });
            fresh.director().queueTouchBegan(0, {5, 5});
            fresh.step();
            // Queued after the step, so the next frame ends this touch before a new one with the
            // same id begins.
            fresh.director().queueTouchEnded(0, {5, 5});
        }
        EXPECT_EQ(calledAt, c.firesAt);
        // The order within a frame: touches, posted tasks, actions, then timers.
        EXPECT_EQ(order, (std::vector<std::string>{"input", "task", "call", "timer"}));
        EXPECT_EQ(here->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, AfterDelayNeverCallsOnceStoppedOrItsTargetWasCleanedUp) {
    int calls = 0;
    auto* kept = eng::Node::create();
    // The strong reference keeps the node alive after its removal, so that it can be put back
    // below.
    eng::RefPtr<eng::Node> removed(eng::Node::create());
    scene->addChild(kept);
    scene->addChild(removed.get());
    eng::Action* stopped = eng::afterDelay(kept, 0.5f, [&] { ++calls; });
    eng::afterDelay(kept, 0.5f, [&] { ++calls; }, 7);
    eng::afterDelay(removed.get(), 0.5f, [&] { ++calls; });
    // The control: this one must fire. Adding 100 keeps it apart from the others, as a single call
    // that slipped through would make the total 101.
    eng::afterDelay(node, 0.5f, [&] { calls += 100; });
    EXPECT_EQ(kept->getActionByTag(7)->getTag(), 7);
    h.advance(0.25);
    kept->stopAction(stopped);
    kept->stopActionByTag(7);
    removed->removeFromParent();  // with clean-up
    h.advance(1.0);
    EXPECT_EQ(calls, 100);
    scene->addChild(removed.get());  // back in the scene: it stays stopped
    h.advance(1.0);
    EXPECT_EQ(calls, 100);
    // A null target gives a null action, and nothing is scheduled.
    EXPECT_EQ(eng::afterDelay(nullptr, 0, [&] { ++calls; }), nullptr);
}

TEST(ActionsInASecondEngine, StepFromTheFirstFrameOfTheirOwnEngine) {
    // One process, two engines after one another: the second one's frame count starts again, and so do the
    // frames its actions and timers wait for.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "engine " << run + 1);
        test::Harness harness;
        auto* node = eng::Node::create();
        harness.director().runWithScene(eng::Scene::create());
        harness.scene()->addChild(node);
        int actions = 0, timers = 0;
        node->runAction(eng::CallFunc::create([&] { ++actions; }));
        node->schedule([&](float) { ++timers; }, 0, "every frame");
        harness.step();
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(timers, 1);
        harness.step(99);
        // The single step plus 99 more make 100 frames, with one timer call in each, in the second
        // engine as in the first.
        EXPECT_EQ(timers, 100);
        EXPECT_EQ(harness.director().frameIndex(), 100u);
    }
}

}  // namespace
