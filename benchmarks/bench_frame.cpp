// One frame of a busy scene (1,000 nodes, one running action each) and one touch dispatched over 200 listeners.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// Builds a scene on a freshly reset Director, then times stepFrame() over it: here with running
// actions, below with a touch offered to many listeners. The Director is shared by the whole
// process, so both benchmarks reset it before and after, and neither inherits the other's scene.
// Building the scene is not timed.
void BM_FrameOf1000NodesWithActions(benchmark::State& state) {
    eng::Director::reset();
    eng::Director& director = eng::Director::instance();
    auto* scene = eng::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < 1000; ++i) {
        auto* parent = eng::Node::create();
        // Each pass adds a plain parent and a sprite under it, so 2,000 nodes hang below the
        // scene, half of them with an action.
        scene->addChild(parent, i % 7);
        auto* node = eng::Sprite::create();
        parent->addChild(node);
        // Ten units out and ten back in one second, so the sprites do not drift however many
        // frames are run.
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {-10, 0}))));
    }
    eng::FrameClock clock;
    for (auto _ : state) director.stepFrame(clock.nextDelta());
    eng::Director::reset();
}
BENCHMARK(BM_FrameOf1000NodesWithActions)->Unit(benchmark::kMicrosecond);

void BM_TouchOver200Listeners(benchmark::State& state) {
    eng::Director::reset();
    eng::Director& director = eng::Director::instance();
    auto* scene = eng::Scene::create();
    director.runWithScene(scene);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        auto* node = eng::Sprite::create();
        node->setContentSize({20, 20});
        // A grid of 20 columns and 10 rows, 24 apart for boxes of 20, so they do not overlap: i =
        // 47 is column 7, row 2, at (168, 48).
        node->setPosition(static_cast<float>(i % 20) * 24, static_cast<float>(i / 20) * 24);
        scene->addChild(node, i % 3);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // The listener holds a reference to the local hits, so the Director is reset before this
        // function returns.
        listener->onTouchBegan = [&hits](eng::Touch* touch, eng::Event* event) {
            eng::Node* target = event->getCurrentTarget();
            const eng::Size s = target->getContentSize();
            if (!eng::Rect(0, 0, s.width, s.height).containsPoint(target->convertTouchToNodeSpace(touch))) return false;
            ++hits;
            return false;  // unclaimed: the touch visits all 200
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }
    eng::FrameClock clock;
    for (auto _ : state) {
        // The point lies by node 84, column 4 and row 4, placed at (96, 96). Both halves of the
        // touch are queued ahead of one step, so no touch is left open between iterations.
        director.queueTouchBegan(0, {100, 100});
        director.queueTouchEnded(0, {100, 100});
        director.stepFrame(clock.nextDelta());
    }
    benchmark::DoNotOptimize(hits);
    eng::Director::reset();
}
BENCHMARK(BM_TouchOver200Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
