// The app-init hook: makes the game's one application object, which the runner then drives.
#pragma once

#include "engine/director/Application.h"

namespace app {

// Owned by the hook for the life of the process.
eng::Application* createApplication();

}  // namespace app
