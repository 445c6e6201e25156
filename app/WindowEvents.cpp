// From SDL events to touches, keys, text and the background and foreground hooks.
#include "app/WindowEvents.h"

#include "engine/director/Director.h"

namespace app {

namespace {

// Without a view the window is the design surface itself.
eng::Vec2 toDesign(int x, int y) {
    const eng::Vec2 pixel(static_cast<float>(x), static_cast<float>(y));
    if (eng::View* view = eng::Director::instance().getView()) return view->frameToDesign(pixel);
    // SDL counts y down from the top while design y counts up from the bottom, so y is flipped:
    // with a visible height of 800, a click at y = 100 becomes 700.
    return {pixel.x, eng::Director::instance().getVisibleSize().height - pixel.y};
}

}  // namespace

// Input is queued on the director under touch id 0, so the mouse acts as one finger. Quitting just
// sets a flag, which the caller reads through quitRequested().
void WindowEvents::handle(const SDL_Event& e) {
    eng::Director& director = eng::Director::instance();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window);
            break;
        case SDL_KEYDOWN:
            handleKey(e.key, true);
            break;
        case SDL_KEYUP:
            handleKey(e.key, false);
            break;
        case SDL_TEXTINPUT:
            director.queueText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            lastMouse_ = toDesign(e.button.x, e.button.y);
            director.queueTouchBegan(0, lastMouse_);
            break;
        case SDL_MOUSEMOTION:
            // Hovering with no button held is no touch, and lastMouse_ stays at the last point
            // queued for a held one.
            if (!mouseDown_) break;
            lastMouse_ = toDesign(e.motion.x, e.motion.y);
            director.queueTouchMoved(0, lastMouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release that follows toBackground() finds mouseDown_ already false and is dropped,
            // so a touch that was cancelled is not ended as well.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            director.queueTouchEnded(0, toDesign(e.button.x, e.button.y));
            break;
        default:
            break;
    }
}

// Keys outside the switch return before anything is queued, so KeyCode::Unknown never reaches the
// director.
void WindowEvents::handleKey(const SDL_KeyboardEvent& e, bool pressed) {
    eng::KeyCode key = eng::KeyCode::Unknown;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = eng::KeyCode::Back;
            break;
        case SDLK_MENU:
            key = eng::KeyCode::Menu;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = eng::KeyCode::Enter;
            break;
        case SDLK_BACKSPACE:
            key = eng::KeyCode::Backspace;
            break;
        default:
            return;
    }
    // A held key repeats only as Backspace, which deletes one character per repeat.
    if (e.repeat && key != eng::KeyCode::Backspace) return;
    eng::Director::instance().queueKey(key, pressed);
}

void WindowEvents::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // For this event data1 and data2 carry the new width and height. With no view there is
            // nothing to resize, as toDesign() then works from the visible size.
            if (eng::View* view = eng::Director::instance().getView())
                view->setFrameSize({static_cast<float>(e.data1), static_cast<float>(e.data2)});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        // Minimising a window may also take its focus, so both events can arrive for one
        // departure; the guard in toBackground() lets the hook run once.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            toForeground();
            break;
        default:
            break;
    }
}

void WindowEvents::toBackground() {
    if (background_) return;
    background_ = true;
    if (mouseDown_) {  // the finger that was down never comes up in this window
        mouseDown_ = false;
        // A window event carries no mouse position, so the cancel uses the last one queued. It is
        // queued before the application hears of the background. If the button is still held on
        // return, motion is ignored until a new press.
        eng::Director::instance().queueTouchCancelled(0, lastMouse_);
    }
    application_.applicationDidEnterBackground();
}

void WindowEvents::toForeground() {
    // Focus gained without an earlier toBackground(), such as when the window first opens, must
    // not reach the application as a return.
    if (!background_) return;
    background_ = false;
    application_.applicationWillEnterForeground();
}

}  // namespace app
