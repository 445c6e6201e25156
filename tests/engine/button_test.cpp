// Button widgets: the image sets the size, the zoom while pressed, clicks only for a release inside, children
// and user data, and what a hidden button or a missing image does.
#include "engine/widgets/Button.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"

namespace {

using eng::Button;
using eng::Vec2;
using Type = Button::TouchEventType;

// Each test starts with a 100 by 40 button centred at (240, 400) in the running scene, so at scale
// 1 it covers x 190 to 290 and y 380 to 420; the touch points in the tests are chosen against that
// box. One listener records every touch phase in events and the other counts clicks, which lets a
// test tell a finished touch from a click.
struct ButtonTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    Button* button = nullptr;
    std::vector<Type> events;
    int clicks = 0;

    void SetUp() override {
        const std::string root = test::makeAssetRoot();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no body runs
        // with button still null.
        ASSERT_TRUE(test::writePng(root + "boton.png", 100, 40));
        h.director().runWithScene(scene);
        button = Button::create("boton.png");
        button->setPosition(240, 400);
        button->addTouchEventListener([this](Button*, Type type) { events.push_back(type); });
        button->addClickEventListener([this](Button* b) {
            EXPECT_EQ(b, button);
            ++clicks;
        });
        scene->addChild(button);
    }
};

TEST_F(ButtonTest, ZoomsWhilePressedAndClicksOnAReleaseInside) {
    EXPECT_EQ(button->getContentSize(), eng::Size(100, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(h.findButtonByImage("boton.png"), button);

    button->setScale(0.5f);
    // At scale 0.5 the button covers x 215 to 265 and y 390 to 410, so this point and the later x
    // of 262 are both inside.
    h.touchDown({260, 405});
    EXPECT_TRUE(button->isHighlighted());
    // The zoom multiplies the scale the caller set: 0.5 * 1.1 = 0.55, where adding a tenth would
    // give 0.6.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.55f);
    EXPECT_EQ(clicks, 0);
    h.touchMove({262, 405});
    h.touchUp({262, 405});
    // Release has to bring back the caller's 0.5, not a plain 1.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));

    // Leaving the button drops the zoom; a release outside is no click.
    events.clear();
    button->setScale(1);
    h.touchDown({240, 400});
    // y 300 is 80 below the lower edge at 380.
    h.touchMove({240, 300});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    h.touchUp({240, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Cancelled}));

    // Without zoom the scale stays; the click still comes.
    const std::vector<std::pair<float, bool>> noZoom = {{0.0f, true}, {0.1f, false}};  // zoom scale, action
    // Either setting alone turns the zoom off: a zoom of 0 with the action on, then a zoom of 0.1
    // with the action off.
    for (auto [zoom, pressedAction] : noZoom) {
        button->setZoomScale(zoom);
        button->setPressedActionEnabled(pressedAction);
        h.touchDown({240, 400});
        EXPECT_FLOAT_EQ(button->getScale(), 1);
        h.touchUp({240, 400});
    }
    // One click from the first press, none from the release outside and one from each pass of the
    // loop: 1 + 0 + 2 = 3.
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, TakesOnlyTouchesInsideWhileShownAndSwallowsThem) {
    std::vector<std::string> below;
    auto* under = eng::Node::create();
    // Order -1 places this node behind the button, so its listener is offered a touch only after
    // the button has let it pass.
    scene->addChild(under, -1);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        below.push_back("below");
        // Declining the touch lets the listener record it without claiming it.
        return false;
    };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, under);

    h.tap({240, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(below.empty());  // swallowed
    h.tap({100, 400});           // outside: goes on down
    EXPECT_EQ(below.size(), 1u);

    auto* parent = eng::Node::create();
    scene->addChild(parent);
    // Removal drops the scene's reference, which may be the last one; keep holds the button alive
    // until parent takes it.
    eng::RefPtr<Button> keep(button);
    button->removeFromParentAndCleanup(false);
    parent->addChild(button);
    parent->setVisible(false);  // a hidden ancestor hides the button
    h.tap({240, 400});
    EXPECT_EQ(clicks, 1);
    // One entry from the tap outside and one from this tap: a hidden button does not swallow what
    // it ignores.
    EXPECT_EQ(below.size(), 2u);
    parent->setVisible(true);
    button->setTouchEnabled(false);
    h.tap({240, 400});
    EXPECT_EQ(clicks, 1);
    button->setTouchEnabled(true);
    h.tap({240, 400});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, CarriesChildrenAndUserData) {
    auto* label = eng::Node::create();
    label->setPosition(50, 38);
    button->addChild(label);
    // Child positions count from the button's lower left corner, not its anchor: (240 - 50 + 50,
    // 400 - 20 + 38) = (240, 418).
    EXPECT_EQ(label->convertToWorldSpace({0, 0}), Vec2(240, 418));
    int record = 7;
    button->setUserData(&record);
    EXPECT_EQ(button->getUserData(), &record);

    // A click may remove the button itself.
    button->addClickEventListener([](Button* b) { b->removeFromParent(); });
    // A weak reference watches the button without keeping it alive. After the tap the button is
    // gone, so the fixture's pointer must not be used again.
    eng::WeakRef<Button> weak(button);
    h.tap({240, 400});
    EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonTest, AMissingImageGivesAnEmptyButtonAndALogLine) {
    // Capture has to start before create, which is where the missing image is logged, and it is
    // turned off at the end because the sink is one shared instance.
    eng::LogSink::instance().capture(true, true);
    Button* empty = Button::create("nada.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(empty->imageName(), "nada.png");
    EXPECT_TRUE(eng::LogSink::instance().contains("\"nada.png\""));
    eng::LogSink::instance().capture(false);
}

}  // namespace
