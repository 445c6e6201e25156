// Frames of the running scene drawn offscreen in tests: to read pixels, and to save a screenshot. Every frame
// drawn here passes the legibility check (Legibilidad.h); a breach fails the test.
#pragma once

#include <memory>
#include <source_location>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace test {

// Draws the running scene once on a new offscreen target the size of the view's frame, unchecked (for the check's
// own tests); null when no scene runs.
std::unique_ptr<eng::SdlRenderer> drawRunningScene();
// Draws the running scene once on a new offscreen target the size of the view's frame (480 x 800 unless a test
// changed it) and checks that its texts read, naming the screen `pantalla` (the test's name when empty); null
// when no scene runs.
std::unique_ptr<eng::SdlRenderer> renderRunningScene(const std::string& pantalla = "",
                                                     std::source_location donde = std::source_location::current());
// Saves that frame as TEST_OUTPUT_DIR/<name>.png ('/' in the name becomes '_'); the path, or "" on failure.
std::string saveScreenshot(const std::string& name, std::source_location donde = std::source_location::current());
// The screenshot of a failure, as TEST_OUTPUT_DIR/fallos/<name>.png, drawn without the check.
std::string saveFailureScreenshot(const std::string& name);

}  // namespace test
