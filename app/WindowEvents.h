// The window's SDL events turned into the engine's input and the application's life: the left mouse button as
// one finger at design coordinates, Escape as the back key, typed text and Backspace and Enter for the focused
// field, minimising or leaving the window as the background and coming back as the foreground.
#pragma once

#include <SDL.h>

#include "engine/base/Types.h"
#include "engine/director/Application.h"

namespace app {

class WindowEvents {
public:
    explicit WindowEvents(eng::Application& application) : application_(application) {}
    void handle(const SDL_Event& e);
    // The window was closed (or the process asked to quit).
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return background_; }

private:
    void handleKey(const SDL_KeyboardEvent& e, bool pressed);
    void handleWindow(const SDL_WindowEvent& e);
    void toBackground();
    void toForeground();

    eng::Application& application_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    eng::Vec2 lastMouse_;
};

}  // namespace app
