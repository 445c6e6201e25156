// The director's frame: scene replacement at the end of the frame, fades, pause and resume, the end of the loop,
// timers, main-thread tasks and the fixed order of one frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/Actions.h"
#include "engine/director/MainThreadQueue.h"
#include "tests/support/Harness.h"

namespace {

// Every test begins with first as the running scene and drives frames by hand through the harness.
// The harness is declared before the scene because members are initialised in that order.
struct DirectorTest : ::testing::Test {
    test::Harness h;
    eng::Scene* first = eng::Scene::create();
    void SetUp() override { h.director().runWithScene(first); }
};

TEST_F(DirectorTest, DesignSurfaceIs480By800WithExactFit) {
    EXPECT_EQ(h.director().getView(), nullptr);
    // The design size already holds while there is no view at all.
    EXPECT_EQ(h.director().getVisibleSize(), eng::Size(480, 800));
    h.director().setView(eng::View::create("t", eng::Rect(0, 0, 960, 1200)));
    eng::View* view = h.director().getView();
    view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
    EXPECT_EQ(h.director().getVisibleSize(), eng::Size(480, 800));
    // ExactFit scales each axis on its own: 960 / 480 = 2 across and 1200 / 800 = 1.5 down, so the
    // picture is stretched and not letterboxed.
    EXPECT_FLOAT_EQ(view->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->scaleY(), 1.5f);
    // Frame y grows downwards from the top and design y upwards from the bottom. The frame's far
    // corner therefore maps to (960 / 2, 800 - 1200 / 1.5) = (480, 0).
    EXPECT_EQ(view->frameToDesign({0, 0}), eng::Vec2(0, 800));
    EXPECT_EQ(view->frameToDesign({960, 1200}), eng::Vec2(480, 0));
}

TEST_F(DirectorTest, AReplacedSceneTakesEffectAtTheEndOfTheFrameAndItsTimersAndListenersStop) {
    auto* layer = eng::Layer::create();
    first->addChild(layer);
    int ticks = 0, touches = 0;
    // An interval of 0 fires in every frame.
    layer->schedule([&](float) { ++ticks; }, 0, "tick");
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches, true; };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    eng::WeakRef<eng::Layer> weakLayer(layer);

    auto* second = eng::Scene::create();
    eng::Scene* runningInHandler = nullptr;
    // The handler asks for the running scene right after requesting the change, which shows that
    // replaceScene only notes the request.
    layer->runAction(eng::CallFunc::create([&] {
        h.director().replaceScene(second);
        runningInHandler = h.director().getRunningScene();
    }));
    // This single frame runs the action that asks for the change, then the layer's timer, and
    // swaps the scenes last.
    h.step();
    EXPECT_EQ(runningInHandler, first);  // not in the middle of the handler
    EXPECT_EQ(ticks, 1);                 // the old scene's timers still ran in that frame
    EXPECT_EQ(h.scene(), second);
    EXPECT_TRUE(weakLayer.expired());
    // The layer is destroyed by now; a tap and five more frames would raise the counters if its
    // listener or timer had outlived it.
    h.tap({10, 10});
    h.step(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(touches, 0);
    // The new scene has no timers, so zero means the old one was removed and not merely silenced.
    EXPECT_EQ(h.director().getScheduler().timerCount(), 0u);
}

TEST_F(DirectorTest, AFadeKeepsTheOldSceneRunningAndInputOffUntilItEnds) {
    int touches = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches, true; };
    // A fixed priority ties the listener to no node, so it outlives the scene change and can count
    // taps both during and after the fade.
    h.director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    auto* second = eng::Scene::create();
    h.director().replaceSceneWithFade(second, 0.5f);
    h.step();
    EXPECT_TRUE(h.director().isFading());
    h.tap({1, 1});
    EXPECT_EQ(touches, 0);
    // The step above and these 0.4 seconds together stay short of the 0.5 second fade; the next
    // 0.1 goes past its end.
    h.advance(0.4);
    EXPECT_EQ(h.scene(), first);
    h.advance(0.1);
    EXPECT_EQ(h.scene(), second);
    EXPECT_FALSE(h.director().isFading());
    h.tap({1, 1});
    // Only the second tap counts: the one made during the fade was dropped, not kept for later.
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, TimersFireOncePerElapsedIntervalAndNotWhilePaused) {
    auto* node = eng::Node::create();
    first->addChild(node);
    std::vector<int64_t> fires;
    node->schedule([&](float dt) {
        // The callback receives its interval, not the length of the frame that triggered it.
        EXPECT_FLOAT_EQ(dt, 1.0f);
        fires.push_back(h.timeMicros());
    }, 1.0f, "clock");
    h.advance(3.0);
    // The fires fall on exact seconds, so the short frames add up without drift.
    EXPECT_EQ(fires, (std::vector<int64_t>{1'000'000, 2'000'000, 3'000'000}));

    h.director().pause();
    // These frames must not be credited to the timer, or the first step after resume would fire
    // it.
    h.step(600);
    EXPECT_EQ(fires.size(), 3u);
    h.director().resume();
    h.step();  // no catch-up burst
    EXPECT_EQ(fires.size(), 3u);
    h.advance(1.0);
    EXPECT_EQ(fires.size(), 4u);

    // A frame longer than several intervals fires once per interval.
    h.director().stepFrame(2'500'000);
    EXPECT_EQ(fires.size(), 6u);
    EXPECT_TRUE(node->isScheduled("clock"));
    node->unschedule("clock");
    EXPECT_FALSE(node->isScheduled("clock"));
}

TEST_F(DirectorTest, ATimerCanUnscheduleItselfAndScheduleOnceFiresOnce) {
    auto* node = eng::Node::create();
    first->addChild(node);
    int a = 0, b = 0;
    node->schedule([&](float) {
        // The timer removes itself while its own callback runs, so the scheduler has to cope with
        // an entry that disappears during the call. At 0.5 seconds it fires twice, where the full
        // 3 seconds would have allowed six.
        if (++a == 2) node->unschedule("a");
    }, 0.5f, "a");
    node->scheduleOnce([&](float) { ++b; }, 0.25f, "b");
    h.advance(0.2);
    EXPECT_EQ(b, 0) << "a timer fires once its delay has passed, not before";
    h.advance(2.8);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(node->isScheduled("b"));
}

TEST_F(DirectorTest, OneFrameRunsInputTasksActionsTimersThenTheSceneChange) {
    auto* node = eng::Node::create();
    first->addChild(node);
    std::vector<std::string> order;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return order.push_back("input"), false; };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // A delay of zero must not cost a frame: the sequence goes on to the call within the same
    // step.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create([&] {
        order.push_back("action");
    })));
    node->schedule([&](float) { order.push_back("timer"); }, 0, "t");  // every frame
    std::thread worker([] { eng::MainThreadQueue::instance().post([] {}); });
    // Joining makes sure the worker's task is queued before the frame runs.
    worker.join();
    eng::MainThreadQueue::instance().post([&] { order.push_back("task"); });
    // The touch is queued last yet handled first, so the order checked below comes from the frame
    // and not from the order of these calls.
    h.director().queueTouchBegan(0, {5, 5});
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "task", "action", "timer"}));
    node->unschedule("t");
    EXPECT_EQ(eng::MainThreadQueue::instance().pendingCount(), 0u);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    // Nothing but the autorelease pool owns this node. An object that must outlast its frame needs
    // a parent or a RefPtr before the frame ends.
    eng::WeakRef<eng::Node> weak(eng::Node::create());
    EXPECT_FALSE(weak.expired());
    h.step();
    EXPECT_TRUE(weak.expired());
}

TEST_F(DirectorTest, EndingTheLoopIsObservable) {
    EXPECT_FALSE(h.director().hasEnded());
    first->runAction(eng::CallFunc::create([&] { h.director().end(); }));
    h.step();
    EXPECT_TRUE(h.director().hasEnded());
}

}  // namespace

namespace {

// Counts the frames drawn.
struct Contador : eng::FrameRenderer {
    int dibujados = 0;
    void renderFrame(eng::Scene*, float) override { ++dibujados; }
};

// With drawOnlyChanges a still scene is drawn once; each thing that may change what shows draws the frame it
// happens in, and an animation draws every frame it runs.
TEST_F(DirectorTest, AStillSceneIsDrawnOnceAndEachChangeDrawsItsFrame) {
    Contador contador;
    // The director is handed the address of a local, so the renderer is set back to null at the
    // end of the test, before contador goes out of scope.
    h.director().setRenderer(&contador);
    h.director().setDrawOnlyChanges(true);
    // Runs three frames to let earlier changes settle, applies cambio, and returns two counts:
    // draws in the very next frame, and draws in the three after it. A change that draws only its
    // own frame gives {1, 0}.
    auto dibujadosTras = [&](const std::function<void()>& cambio) {
        h.step(3);
        const int antes = contador.dibujados;
        cambio();
        h.step();
        const int en = contador.dibujados - antes;
        h.step(3);
        return std::make_pair(en, contador.dibujados - antes - en);
    };
    h.step();
    EXPECT_EQ(contador.dibujados, 1) << "the first frame";
    h.step(10);
    EXPECT_EQ(contador.dibujados, 1) << "nothing changed";

    const std::pair<int, int> unaVez{1, 0};
    EXPECT_EQ(dibujadosTras([&] { h.director().queueTouchBegan(0, {1, 1}); }), unaVez) << "input";
    EXPECT_EQ(dibujadosTras([] { eng::MainThreadQueue::instance().post([] {}); }), unaVez) << "a task";
    EXPECT_EQ(dibujadosTras([] { eng::MainThreadQueue::instance().post([] {}, false); }), std::make_pair(0, 0))
        << "a task that changes nothing on screen";
    // Only the first count is compared, so the action may also draw in a later frame.
    EXPECT_EQ(dibujadosTras([&] { first->runAction(eng::DelayTime::create(0)); }).first, 1) << "an action";
    EXPECT_EQ(dibujadosTras([&] { h.director().setNeedsDraw(); }), unaVez) << "asked for";
    // From here on first is no longer the running scene, so the lines below ask the director for
    // the current one.
    EXPECT_EQ(dibujadosTras([&] { h.director().replaceScene(eng::Scene::create()); }), unaVez) << "a new scene";
    EXPECT_EQ(dibujadosTras([&] { h.director().getRunningScene()->scheduleOnce([](float) {}, 0, "t"); }), unaVez)
        << "a timer";
    EXPECT_EQ(dibujadosTras([&] {
                  // The null target is what sets this timer apart from the one above: a timer that
                  // belongs to a node draws its frame, this one does not.
                  h.director().getScheduler().schedule(nullptr, [](float) {}, 0, 0, 0, "sin nodo");
              }),
              std::make_pair(0, 0))
        << "a timer of no node";

    const int antes = contador.dibujados;
    // The repeated turn never finishes, so each of the 61 frames has to be drawn.
    h.director().getRunningScene()->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
    h.step(61);
    EXPECT_EQ(contador.dibujados - antes, 61) << "an animation draws every frame";
    h.director().setRenderer(nullptr);
}

}  // namespace
