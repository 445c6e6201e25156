// Frames of the running scene drawn offscreen in tests: to read pixels, and to save a screenshot of a failure.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace test {

// Draws the running scene once on a new offscreen target the size of the view's frame (480 x 800 unless a test
// changed it); null when no scene runs.
std::unique_ptr<eng::SdlRenderer> renderRunningScene();
// Saves that frame as TEST_OUTPUT_DIR/<name>.png ('/' in the name becomes '_'); the path, or "" on failure.
std::string saveScreenshot(const std::string& name);

}  // namespace test
