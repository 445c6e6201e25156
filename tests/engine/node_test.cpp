// Nodes: children and z order, tags, clean-up of a subtree, transforms and bounding boxes.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;

TEST(Node, ChildrenSortByZWithInsertionOrderAmongEquals) {
    test::Harness h;
    auto* parent = eng::Node::create();
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    auto* c = eng::Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1, 42);
    parent->addChild(c, 1);
    // No frame is stepped or drawn in this test, so the sort is called by hand before the order is
    // read. b leads with -1; a and c tie at 1 and must keep the order in which they were added.
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().raw(), (std::vector<eng::Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(42), b);
    // Raising a from 1 to 5 breaks its tie with c, so the expected order turns from b, a, c into
    // b, c, a.
    a->setLocalZOrder(5);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().raw(), (std::vector<eng::Node*>{b, c, a}));
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST(Node, CleanupStopsActionsTimersAndListenersOfTheWholeSubtree) {
    test::Harness h;
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    auto* top = eng::Node::create();
    auto* leaf = eng::Node::create();
    scene->addChild(top);
    top->addChild(leaf);
    // The action lasts 5 s and the timer waits 1 s, yet no frame is stepped here. Neither can end
    // by itself, so the zeros below can only come from the clean-up.
    leaf->runAction(eng::MoveBy::create(5, Vec2(10, 0)));
    leaf->schedule([](float) {}, 1, "t");
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, leaf);
    // Removal drops the parent's reference. This extra one keeps top, and through it leaf, alive
    // for the checks; the release at the end balances it.
    top->retain();
    top->removeFromParentAndCleanup(true);
    EXPECT_EQ(leaf->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(leaf->isScheduled("t"));
    // The count covers the whole dispatcher, so it is zero only while nothing else in the scene
    // has registered a listener.
    EXPECT_EQ(h.director().getEventDispatcher().listenerCount(), 0u);
    EXPECT_FALSE(leaf->isRunning());
    top->release();
}

TEST(Node, TransformsGoThroughTheWholeParentChain) {
    test::Harness h;
    auto* outer = eng::Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    auto* inner = eng::Sprite::create();
    inner->setContentSize({20, 10});  // anchored at its centre
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    // inner's centre is at outer (10, 0), i.e. world (120, 100).
    EXPECT_EQ(inner->convertToWorldSpace({10, 5}), Vec2(120, 100));
    // The way back undoes position, scale and rotation in turn, so rounding creeps in and the
    // result is compared with a tolerance.
    const Vec2 local = inner->convertToNodeSpace({120, 100});
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 5, 1e-4);
    // Turned clockwise by 90 degrees: the sprite's right edge points down.
    const Vec2 right = inner->convertToWorldSpace({20, 5});
    // The right edge lies 10 from the centre. The turn makes that (0, -10) in outer's space,
    // outer's scale doubles it to (0, -20), and 100 - 20 gives 80.
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 80, 1e-4);
    // The box is in the parent's space, so outer's scale does not count: 20 x 10 on its side is 10
    // x 20, centred at the x of 10 given to setPosition.
    const eng::Rect box = inner->getBoundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
    EXPECT_NEAR(box.midX(), 10, 1e-4);
}

TEST(Node, HitTestsTheContentRectangleThroughTheWholeTransform) {
    test::Harness h;
    // A scrolled container, scaled by 2, holding a 20 x 10 sprite turned by 90 degrees: in world space the
    // sprite covers x 110..130, y 80..120 (centre (120, 100)).
    auto* outer = eng::Node::create();
    outer->setPosition(100, 150);
    outer->setScale(2);
    auto* scrolled = eng::Node::create();
    scrolled->setPosition(0, -25);
    auto* sprite = eng::Sprite::create();
    sprite->setContentSize({20, 10});
    sprite->setPosition(10, 0);
    sprite->setRotation(90);
    outer->addChild(scrolled);
    scrolled->addChild(sprite);
    struct Case {
        Vec2 world;
        bool hit;
    };
    // Without the rotation the sprite would cover x 100..140, y 90..110. (120, 115) would then
    // miss while (135, 100) and (105, 100) would hit, so these points catch a test that ignores
    // the turn. (10, 5) is the sprite's centre in its own space and must miss, since points are
    // given in world space.
    for (const Case c : {Case{{120, 100}, true}, Case{{111, 81}, true}, Case{{129, 119}, true},
                         Case{{125, 100}, true}, Case{{120, 115}, true}, Case{{135, 100}, false},
                         Case{{120, 125}, false}, Case{{105, 100}, false}, Case{{120, 75}, false},
                         Case{{10, 5}, false}}) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
        EXPECT_EQ(sprite->hitTest(c.world), c.hit);
        // adopt takes over the reference that new hands out, so the touch goes away at the end of
        // each round.
        const eng::RefPtr<eng::Touch> touch(eng::RefPtr<eng::Touch>::adopt(new eng::Touch(0, c.world)));
        EXPECT_EQ(sprite->hitTest(touch.get()), c.hit);
    }
    // Edges count; a node scaled to nothing has no area, and no touch hits nothing.
    auto* plain = eng::Node::create();
    // With no parent, position or scale set, world points and local points are the same here.
    plain->setContentSize({10, 10});
    EXPECT_TRUE(plain->hitTest(Vec2(10, 10)));
    EXPECT_TRUE(plain->hitTest(Vec2(0, 0)));
    EXPECT_FALSE(plain->hitTest(Vec2(10.01f, 5)));
    plain->setScale(0);
    EXPECT_FALSE(plain->hitTest(Vec2(5, 5)));
    // The cast picks the overload that takes a touch.
    EXPECT_FALSE(sprite->hitTest(static_cast<const eng::Touch*>(nullptr)));
}

TEST(Node, LayersAndScenesCoverTheDesignSurfaceFromTheirCorner) {
    test::Harness h;
    auto* layer = eng::LayerColor::create({0, 0, 0, 155});
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    // No size is given to create, so the layer takes the 480 x 800 design surface; its opacity
    // comes from the fourth colour component.
    EXPECT_EQ(layer->getContentSize(), eng::Size(480, 800));
    EXPECT_EQ(layer->getOpacity(), 155);
    EXPECT_EQ(eng::Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(eng::Scene::createWithPhysics()->isPhysicsEnabled());
    EXPECT_FALSE(eng::Scene::create()->isPhysicsEnabled());
}

TEST(Node, UserObjectIsRetainedAndUserDataIsNot) {
    test::Harness h;
    eng::RefPtr<eng::Node> node(eng::Node::create());
    auto* payload = eng::Node::create();
    eng::WeakRef<eng::Node> weak(payload);
    node->setUserObject(payload);
    int data = 3;
    node->setUserData(&data);
    // After this frame the test holds payload only through a weak reference, so the node's own
    // reference is what keeps it alive.
    h.step();
    EXPECT_FALSE(weak.expired());
    // User data is a bare address, here of a local variable, so whoever sets it must keep the
    // target alive while it is in use.
    EXPECT_EQ(node->getUserData(), &data);
}

}  // namespace
