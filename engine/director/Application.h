// The application object the platform drives: asked for its GL context attributes, then launched, and told
// when the app goes to the background and comes back. One exists at a time.
#pragma once

namespace eng {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // The current application, or null.
    static Application* getInstance();

    virtual GLContextAttrs initGLContextAttrs() { return {}; }
    // Sets up the first scene; false when the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
