// The desktop runner: settings, writable and asset folders, the window (or an offscreen target) and the frame
// loop at 60 frames a second, which stops while the application is in the background (WindowEvents).
#pragma once

#include <string>

#include "app/Options.h"
#include "engine/director/Application.h"

namespace app {

// The settings file and the command line into Settings; the writable folder and the asset root into FileUtils.
// False, with the reason in `error`, when a settings file cannot be read.
bool configure(const Options& options, std::string& error);

// Launches the application and runs frames until it ends the main loop, the window closes or the time is up;
// returns the process's exit status.
int run(const Options& options, eng::Application& application);

}  // namespace app
