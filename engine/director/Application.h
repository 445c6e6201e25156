// The application object: the one object a platform runner asks to set itself up and tells when it goes to
// the background and comes back. The game derives its own; the desktop runner drives it.
#pragma once

namespace eng {

// Bits of the drawing surface the application asks for before the window exists.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    // The newest application object (null when none lives).
    static Application* getInstance() { return instance_; }

    Application() { instance_ = this; }
    virtual ~Application() {
        if (instance_ == this) instance_ = nullptr;
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Asked before the window is made; set the wanted bits with setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // The view and design surface exist; returns whether the application could start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or lost focus / came back.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs) { glAttrs_ = attrs; }
    static const GLContextAttrs& glContextAttrs() { return glAttrs_; }

private:
    static inline Application* instance_ = nullptr;
    static inline GLContextAttrs glAttrs_{};
};

}  // namespace eng
