// Touch and key dispatch: claiming, swallowing, scene-graph and fixed priority, listeners outside the running
// scene, hidden nodes, changes made from inside handlers, and touches cancelled while in progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/Harness.h"

namespace {

using eng::Vec2;

// Fixture with a running scene and a log. Listeners write "name began", "name moved" or "name
// ended" into the log as the harness feeds in touches; handlers have run by the time a touch call
// returns, so a test compares the log straight after it. The log holds the order of dispatch as
// well as who was reached.
struct InputTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    std::vector<std::string> log;
    void SetUp() override { h.director().runWithScene(scene); }

    // Makes a listener that logs its calls; claim is what its began handler returns, and only a
    // listener that claims hears the rest of the touch. With a null node it is not registered, and
    // the caller does that or clones it. Tests may replace handlers on the returned pointer.
    eng::EventListenerTouchOneByOne* listen(eng::Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are captured by value, since the parameters are gone by the time a touch
        // arrives.
        l->onTouchBegan = [this, name, claim](eng::Touch*, eng::Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + " ended"); };
        if (node) h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

TEST_F(InputTest, ASwallowingClaimStopsTheTouchWhileAnUnclaimedOneGoesOnDown) {
    auto* bottom = eng::Node::create();
    auto* top = eng::Node::create();
    scene->addChild(bottom, 0);
    scene->addChild(top, 1);
    listen(bottom, "bottom", true, false);
    // Swallowing takes effect only together with a claim, so this listener lets the touch through
    // to "bottom".
    listen(top, "top", false, true);  // asks first, does not claim
    h.touchDown({1, 1});
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began", "bottom moved", "bottom ended"}));

    log.clear();
    auto* cover = eng::Node::create();
    scene->addChild(cover, 2);
    listen(cover, "cover", true, true);
    h.tap({1, 1});
    // A tap is a press and a release with no move between. Neither "top" nor "bottom" is asked,
    // because "cover" claims and swallows.
    EXPECT_EQ(log, (std::vector<std::string>{"cover began", "cover ended"}));
}

TEST_F(InputTest, SceneGraphOrderAsksTheTopmostFirstThenFixedPriorities) {
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    auto* later = eng::Node::create();
    auto* under = eng::Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    // A negative order puts this child beneath its own parent. From the bottom up the scene is
    // under, parent, child, later, and touches are offered in the reverse of that.
    parent->addChild(under, -1);
    scene->addChild(later);
    // No listener claims, so each of them is asked and the log shows the full order.
    for (auto [node, name] : {std::pair{parent, "parent"}, {child, "child"}, {later, "later"}, {under, "under"}})
        listen(node, name, false, false);
    auto* low = listen(nullptr, "fixed -5", false, false);
    auto* high = listen(nullptr, "fixed 3", false, false);
    // Registered before the lower one, so the order in the log must come from the numbers.
    // Negative priorities are asked before the scene graph and positive ones after it.
    h.director().getEventDispatcher().addEventListenerWithFixedPriority(high, 3);
    h.director().getEventDispatcher().addEventListenerWithFixedPriority(low, -5);
    h.touchDown({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -5 began", "later began", "child began", "parent began",
                                             "under began", "fixed 3 began"}));
}

TEST_F(InputTest, HiddenNodesStillGetTouchesButNodesOutsideTheRunningSceneDoNot) {
    auto* hidden = eng::Node::create();
    hidden->setVisible(false);
    hidden->setOpacity(0);
    scene->addChild(hidden);
    listen(hidden, "hidden", false, false);
    auto* detached = eng::Node::create();
    // Claims and swallows, as does the one in the other scene, so either would show in the log if
    // it were asked. "hidden" is both invisible and fully transparent and is still asked: a
    // handler that should ignore touches while hidden has to check that itself.
    listen(detached, "detached", true, true);
    auto* elsewhere = eng::Scene::create();
    auto* inOther = eng::Node::create();
    elsewhere->addChild(inOther);
    listen(inOther, "other scene", true, true);
    h.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"hidden began"}));
}

TEST_F(InputTest, HandlersMayRemoveNodesAndListenersAndCloneListeners) {
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    scene->addChild(b);
    scene->addChild(a);  // asked first
    auto* la = listen(a, "a", false, false);
    listen(b, "b", false, false);
    // Replaces the logging handler from listen(). It removes the next node in line, adds a new one
    // and removes its own, all while the dispatcher is still going through the listeners.
    la->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("a began");
        b->removeFromParent();  // b's listener goes with it
        auto* c = eng::Node::create();
        scene->addChild(c, 10);
        listen(c, "c", false, false);  // added during dispatch: from the next touch on
        // This drops the node whose handler is running. The handler has to be able to return
        // normally, and the node must still be gone after the tap, which weakA checks. Neither a
        // nor la may be used after that.
        a->removeFromParent();
        return false;
    };
    eng::WeakRef<eng::Node> weakA(a);
    h.tap({0, 0});
    // "b" would have been next but was removed in time, and "c" is not asked although it now lies
    // on top.
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    EXPECT_TRUE(weakA.expired());
    log.clear();
    h.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"c began"}));

    // A clone behaves as its original and is registered on its own.
    auto* d = eng::Node::create();
    scene->addChild(d, 20);
    // The original is not registered, so what the log shows comes from the clone. The clone lies
    // at 20, above "c" at 10, and swallows, which keeps "c" silent.
    auto* original = listen(nullptr, "clone", true, true);
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(original->clone(), d);
    log.clear();
    h.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"clone began", "clone ended"}));
    // The scene has no listener of its own; true extends the removal to its descendants, here "c"
    // and the clone on d.
    h.director().getEventDispatcher().removeEventListenersForTarget(scene, true);
    EXPECT_EQ(h.director().getEventDispatcher().listenerCount(), 0u);
}

TEST_F(InputTest, AClaimEndsWithItsTouchForEveryClaimer) {
    // A claimer taken out of the scene (kept, not cleaned up) while its touch ends, and one cut off from the end
    // by a claimer before it that swallows meanwhile: neither hears the next touch unless it claims that one.
    auto* away = eng::Node::create();
    auto* below = eng::Node::create();
    auto* top = eng::Node::create();
    scene->addChild(away, 0);
    scene->addChild(below, 1);
    scene->addChild(top, 2);
    // Captured by reference, so the same listeners claim the first touch and refuse the second.
    bool claiming = true;
    for (auto [node, name] : {std::pair{away, "away"}, {below, "below"}, {top, "top"}}) {
        // Created without swallowing, so that all three can claim the first touch.
        auto* l = listen(node, name, false, false);
        l->onTouchBegan = [this, name, &claiming](eng::Touch*, eng::Event*) {
            log.push_back(std::string(name) + " began");
            return claiming;
        };
    }
    auto* topListener = h.director().getEventDispatcher().listenersForTarget(top).front();
    h.touchDown({1, 1});
    // Keeps the node alive while it is out of the scene. Passing false below leaves its listener
    // registered, so the same listener is asked again once the node is back.
    eng::RefPtr<eng::Node> keep(away);
    away->removeFromParentAndCleanup(false);
    static_cast<eng::EventListenerTouchOneByOne*>(topListener)->setSwallowTouches(true);
    h.touchUp({1, 1});
    // Only "top" hears the end: "away" is outside the running scene, and "top" now swallows, which
    // stops the touch before "below".
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "below began", "away began", "top ended"}));

    scene->addChild(away, 0);
    static_cast<eng::EventListenerTouchOneByOne*>(topListener)->setSwallowTouches(false);
    claiming = false;
    log.clear();
    h.touchDown({1, 1});
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    // No "moved" or "ended" may follow. A claim left over from the first touch would show as "away
    // moved" or "below moved".
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "below began", "away began"}));
}

// Cancelling the touches in progress: each claimer hears the cancel and the rest of the touch reaches nobody. One
// cancelled from inside its own press goes no further down and keeps no claim; a later touch is heard as ever.
TEST_F(InputTest, CancelledTouchesEndForTheirClaimersAndTheirRestReachesNobody) {
    auto* bottom = eng::Node::create();
    auto* top = eng::Node::create();
    scene->addChild(bottom, 0);
    scene->addChild(top, 1);
    listen(bottom, "bottom", true, true)->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        log.push_back("bottom cancelled");
    };
    h.touchDown({1, 1});
    h.director().cancelTouchesInProgress();
    h.touchMove({2, 2});
    h.touchUp({2, 2});
    // The move and release after the cancel reach nobody, although "bottom" had claimed the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"bottom began", "bottom cancelled"}));

    log.clear();
    // Does not swallow, so without the cancel the press would go on to "bottom".
    auto* opener = listen(top, "top", true, false);
    opener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        log.push_back("top began");
        h.director().cancelTouchesInProgress();
        return true;
    };
    h.touchDown({1, 1});
    h.touchUp({1, 1});
    // The handler returned true, yet no "top ended" follows: the cancel during the press outweighs
    // the claim.
    EXPECT_EQ(log, (std::vector<std::string>{"top began"}));

    log.clear();
    // Left in place, this listener would cancel the next touch too.
    h.director().getEventDispatcher().removeEventListener(opener);
    h.tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"bottom began", "bottom ended"}));
}

TEST_F(InputTest, ARowScrolledOutOfAClippingListCannotBeTapped) {
    // Beneath the list, a swallowing listener that takes every touch no row takes.
    auto* under = eng::Node::create();
    under->setContentSize({480, 800});
    scene->addChild(under);
    listen(under, "under", true, true);
    // Rows as the game builds them: plain sprites, each with a clone of one swallowing listener that claims
    // touches inside its own node.
    auto* list = eng::ListView::create();
    list->setContentSize({480, 200});
    list->setPosition(0, 300);
    scene->addChild(list);
    // Serves as a pattern and is not registered itself. Its handler asks the event for the current
    // target instead of capturing a node, so each clone tests the row it belongs to.
    auto* row = eng::EventListenerTouchOneByOne::create();
    row->setSwallowTouches(true);
    row->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        // Fails for the part of a row the list clips away, and the touch then falls through to
        // "under". Testing the row's own rectangle would not be enough: y 525 lies in row 0 at
        // 450..550, but above the view's top at 500.
        if (!event->getCurrentTarget()->hitTest(touch)) return false;
        log.push_back("row " + std::to_string(event->getCurrentTarget()->getTag()) + " began");
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        auto* sprite = eng::Sprite::create();
        sprite->setContentSize({480, 100});
        // The rows are given the same y, and the list's layout spreads them out.
        sprite->setPosition(240, 0);
        sprite->setTag(i);
        list->pushBackCustomItem(sprite);
        h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(row->clone(), sprite);
    }
    // The view shows y 300..500. Scrolled by 50: row 0 spans 450..550, row 1 350..450, row 2 250..350 and
    // row 3 150..250.
    list->setScrollOffset(50);
    struct Case {
        float scroll;
        float y;
        const char* taker;
    };
    // At scroll s, row i spans 400 + s - 100i to 500 + s - 100i. At 150, row 3 spans 250..350 and
    // row 2 350..450, so y 350 lies on their shared edge and goes to row 3, the one added later
    // and so asked first. Likewise y 450 goes to row 2 and not row 1. At 50, y 500 is the view's
    // own top edge and still counts as inside.
    for (const Case c :
         {Case{50, 525, "under"}, Case{50, 475, "row 0"}, Case{50, 400, "row 1"}, Case{50, 325, "row 2"},
          Case{50, 275, "under"}, Case{50, 200, "under"}, Case{50, 500, "row 0"}, Case{150, 350, "row 3"},
          Case{150, 450, "row 2"}, Case{150, 550, "under"}}) {
        SCOPED_TRACE(testing::Message() << "scrolled " << c.scroll << ", y " << c.y);
        list->setScrollOffset(c.scroll);
        log.clear();
        h.touchDown({240, c.y});
        h.touchUp({240, c.y});
        const std::string began = std::string(c.taker) + " began";
        // The taker must come first and be the only one that began. The second count would catch a
        // row that claims without keeping the touch from "under". Only "began" lines are counted
        // because "under" also logs its end.
        EXPECT_EQ(log.front(), began);
        EXPECT_EQ(std::count(log.begin(), log.end(), began), 1);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with("began"); }),
                  1);
    }
}

TEST_F(InputTest, TouchLocationsConvertIntoNodeSpace) {
    auto* button = eng::Sprite::create();
    button->setContentSize({100, 50});
    button->setPosition(240, 400);
    scene->addChild(button);
    bool inside = false;
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](eng::Touch* touch, eng::Event* event) {
        eng::Node* target = event->getCurrentTarget();
        // Node space has its origin at the node's lower left corner, whatever its position, so the
        // rectangle to test against starts at 0, 0.
        const Vec2 p = target->convertTouchToNodeSpace(touch);
        const eng::Size s = target->getContentSize();
        inside = eng::Rect(0, 0, s.width, s.height).containsPoint(p);
        return inside;
    };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, button);
    h.tap(button);
    EXPECT_TRUE(inside);
    // The sprite is centred on (240, 400) and 50 high, so it covers y 375..425. This point becomes
    // (50, 55) in node space, 5 above the top edge.
    h.tap({240, 430});
    EXPECT_FALSE(inside);
}

TEST_F(InputTest, BackKeyReachesKeyboardListenersOnRelease) {
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    std::vector<std::string> keys;
    auto* l = eng::EventListenerKeyboard::create();
    l->onKeyPressed = [&](eng::KeyCode, eng::Event*) { keys.push_back("pressed"); };
    l->onKeyReleased = [&](eng::KeyCode key, eng::Event*) {
        keys.push_back(key == eng::KeyCode::Back ? "back released" : "other released");
        // The listener goes with its node, so the second press of the key leaves no trace in keys.
        layer->removeFromParent();  // the handler may remove its own node
    };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    h.pressBack();
    h.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"pressed", "back released"}));
}

}  // namespace
