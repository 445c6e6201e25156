// A small stand-in application for the desktop runner: one plain scene that shows the window, the design
// surface, touches and the back key at work.
#pragma once

#include "engine/director/Application.h"

namespace app {

class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace app
