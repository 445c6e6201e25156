// The window's events as the game sees them: the mouse as a finger at design coordinates of a stretched window,
// Escape as the back key, typing into the focused field, and minimising or leaving the window as one trip to the
// background.
#include <gtest/gtest.h>

#include "app/WindowEvents.h"
#include "tests/support/Harness.h"

namespace {

// SDL events built by small helpers go into WindowEvents::handle, which turns them into touches,
// keys and text for the director and into background and foreground calls on the application. This
// application only counts those calls. The counts and the state of WindowEvents are read straight
// after handle, while touches, keys and text are checked after h.step(). The fixture has the view
// in place before WindowEvents is built, and records what the scene's listeners receive.
struct RecordingApplication : eng::Application {
    int background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};

// deleteBackward is counted and not applied, so a test can check both the whole text that arrived
// and the number of deletions.
struct Typing : eng::TextInputReceiver {
    std::string text;
    int deletes = 0, submits = 0;
    void insertText(const std::string& utf8) override { text += utf8; }
    void deleteBackward() override { ++deletes; }
    void submit() override { ++submits; }
};

// SDL_Event is a union, and motion and button events lay out their coordinates differently, so the
// member filled must match the type. The button is ignored for motion.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button;
    }
    return e;
}

// SDL marks the key-down events it sends while a key is held with a non-zero repeat.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The two data fields carry the new size for a size change; the other events used here leave them
// at zero.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w, e.window.data2 = h;
    return e;
}

// Members are initialised in the order they are declared, and that order matters: the harness
// first, then the view set on its director, then the application, then the events object built
// from it.
struct WindowEventsTest : ::testing::Test {
    test::Harness h;
    // The runner makes the view before the launch.
    bool viewMade = [this] {
        eng::View* view = eng::View::create("t", eng::Rect(0, 0, 480, 800));
        // The window starts at the design size, one pixel to a unit. ExactFit stretches each axis
        // on its own, so the design stays 480 by 800 whatever size the window takes.
        view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
        h.director().setView(view);
        return true;
    }();
    RecordingApplication application;
    app::WindowEvents events{application};
    eng::Scene* scene = eng::Scene::create();
    std::vector<std::pair<char, eng::Vec2>> touches;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    std::vector<std::pair<eng::KeyCode, bool>> keys;

    void SetUp() override {
        h.director().runWithScene(scene);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            touches.emplace_back('b', t->getLocation());
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
            touches.emplace_back('m', t->getLocation());
        };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
            touches.emplace_back('e', t->getLocation());
        };
        listener->onTouchCancelled = [this](eng::Touch* t, eng::Event*) {
            touches.emplace_back('c', t->getLocation());
        };
        auto* keyboard = eng::EventListenerKeyboard::create();
        keyboard->onKeyPressed = [this](eng::KeyCode k, eng::Event*) { keys.emplace_back(k, true); };
        keyboard->onKeyReleased = [this](eng::KeyCode k, eng::Event*) { keys.emplace_back(k, false); };
        h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
        h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keyboard, scene);
    }
};

TEST_F(WindowEventsTest, TheLeftButtonIsAFingerAtDesignCoordinatesOfTheResizedWindow) {
    // Twice the design size on both axes, so window distances are halved from here on.
    events.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 1600));
    EXPECT_EQ(h.director().getView()->frameSize(), eng::Size(960, 1600));
    events.handle(mouse(SDL_MOUSEMOTION, 10, 10));  // no button down: nothing
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 480, 400));
    events.handle(mouse(SDL_MOUSEMOTION, 960, 0));
    events.handle(mouse(SDL_MOUSEBUTTONUP, 0, 1600));
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));  // other buttons: nothing
    h.step();
    // Window y grows downwards and design y upwards. The press at (480, 400) becomes x = 480 / 2 =
    // 240 and y = (1600 - 400) / 2 = 600. The top right corner becomes (480, 800) and the bottom
    // left (0, 0).
    const std::vector<std::pair<char, eng::Vec2>> expected = {{'b', {240, 600}}, {'m', {480, 800}}, {'e', {0, 0}}};
    EXPECT_EQ(touches, expected);
}

TEST_F(WindowEventsTest, EscapeIsTheBackKeyAndOnlyBackspaceRepeats) {
    Typing field;
    auto* owner = eng::Node::create();
    scene->addChild(owner);
    h.director().setTextFocus(owner, &field);
    // Press, repeat and release give one press and one release: the repeat is dropped.
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    events.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL delivers typed text as UTF-8 in a fixed array; snprintf keeps the copy within it and
    // terminated. The ñ takes two bytes and must arrive whole.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "añ");
    events.handle(text);
    // The repeat deletes again and also reaches the keyboard listener as another press. No key-up
    // is sent for backspace or return, so they add presses alone to the keys.
    events.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    events.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    events.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    events.handle(key(SDL_KEYDOWN, SDLK_a));  // letters come as text, not keys
    h.step();
    EXPECT_EQ(field.text, "añ");
    EXPECT_EQ(field.deletes, 2);
    EXPECT_EQ(field.submits, 1);
    // Stops here if too few keys came, before the elements are read.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(eng::KeyCode::Back, true));
    EXPECT_EQ(keys[1], std::make_pair(eng::KeyCode::Back, false));
    EXPECT_EQ(keys.size(), 5u);  // back twice, backspace twice, enter
}

TEST_F(WindowEventsTest, MinimisingOrLeavingIsOneTripToTheBackgroundAndAFingerDownIsCancelled) {
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    // Minimising can bring both events. The second must not count as another trip, so the counter
    // stays at 1, and the two events of the return likewise give one foreground call.
    events.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(events.inBackground());
    EXPECT_EQ(application.background, 1);
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    events.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(application.foreground, 1);
    EXPECT_FALSE(events.inBackground());
    events.handle(mouse(SDL_MOUSEBUTTONUP, 100, 700));  // the cancelled finger's release: nothing
    h.step();
    ASSERT_EQ(touches.size(), 2u);
    // The touch was cancelled, not ended, so the game does not take it for a tap. The window is
    // unscaled here, so y = 800 - 700 = 100.
    EXPECT_EQ(touches[1], std::make_pair('c', eng::Vec2(100, 100)));
    EXPECT_FALSE(events.quitRequested());
    // Closing sets a flag that the caller has to ask for.
    events.handle(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(events.quitRequested());
}

}  // namespace
