// The app-init hook: makes the one application object the runner drives.
#pragma once

#include <memory>

#include "engine/director/Application.h"

namespace app {

std::unique_ptr<eng::Application> createApplication();

}  // namespace app
