// The desktop runner: settings, writable and asset folders, the window (or an offscreen target) and the frame
// loop at 60 frames a second, which stops while the application is in the background (WindowEvents).
#pragma once

#include <string>

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/DesktopJava.h"
#include "engine/director/Application.h"

namespace app {

// The settings file and the command line into Settings; the writable folder and the asset root into FileUtils.
// False, with the reason in `error`, when a settings file cannot be read.
bool configure(const Options& options, std::string& error);

// The stand-in for the phone's Java layer as the settings describe it: locale, test Facebook identity, and push
// notifications from the game server when it runs on this machine.
platform::DesktopSettings desktopSettings(const Settings& settings);

// Launches the application and runs frames until it ends the main loop, the window closes or the time is up;
// returns the process's exit status.
int run(const Options& options, eng::Application& application);

}  // namespace app
