// The demo scene: the splash picture when the asset pack has it, a square that follows the mouse, and the back
// key (Escape) to leave.
#include "app/DemoApplication.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace app {

namespace {

// Builds a single scene by hand and runs it on a 480 by 800 design surface. Touches move a square
// that bobs until first touched, and releasing the back key ends the director. The application's
// callbacks start the scene at launch and halt or restart the animation as the app leaves and
// returns to the foreground.
eng::Scene* demoScene() {
    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({27, 79, 138, 255}));
    auto* splash = eng::Sprite::create("splash.jpg");  // empty when the asset pack lacks it
    splash->setPosition(240, 400);
    scene->addChild(splash);
    auto* square = eng::LayerColor::create({245, 166, 35, 255}, 60, 60);
    square->setPosition(210, 100);
    // The two moves cancel out, so the square swings between y 100 and y 140 every two seconds
    // without drifting.
    square->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(1.0f, {0, 40}), eng::MoveBy::create(1.0f, {0, -40}))));
    scene->addChild(square, 1);

    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [square](eng::Touch* touch, eng::Event*) {
        // The bobbing has to stop first, or it would go on moving the square away from the touch.
        // It is not started again.
        square->stopAllActions();
        // The position is a corner of the 60 by 60 square, so half a side is taken off to centre
        // it: a touch at (240, 400) puts the corner at (210, 370).
        square->setPosition(touch->getLocation() - eng::Vec2(30, 30));
        return true;
    };
    touches->onTouchMoved = [square](eng::Touch* touch, eng::Event*) {
        square->setPosition(touch->getLocation() - eng::Vec2(30, 30));
    };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back) eng::Director::instance().end();
    };
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    director.setContentScaleFactor(1.0f);
    director.getView()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
    // The search paths must be set before demoScene runs, since it loads the splash picture by its
    // bare name.
    eng::FileUtils::setSearchPaths({"img", "fonts"});
    director.runWithScene(demoScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::Director::instance().pause();
}

// Undoes the background steps in reverse order: what was paused last is resumed first.
void DemoApplication::applicationWillEnterForeground() {
    eng::Director::instance().resume();
    eng::Director::instance().startAnimation();
}

}  // namespace app
