// Offscreen frames and failure screenshots.
#include "tests/support/Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/director/Director.h"

namespace test {

std::unique_ptr<eng::SdlRenderer> renderRunningScene() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return nullptr;
    // Until a launch makes the view, the frame is the design surface.
    const eng::Size frame = director.getView() ? director.getView()->frameSize() : director.getVisibleSize();
    auto renderer = eng::SdlRenderer::createOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (renderer) renderer->renderFrame(scene, 0);
    return renderer;
}

std::string saveScreenshot(const std::string& name) {
    auto renderer = renderRunningScene();
    if (!renderer) return "";
    std::error_code ignored;
    std::filesystem::create_directories(TEST_OUTPUT_DIR, ignored);
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/" + file + ".png";
    return renderer->saveLastFrame(path) ? path : "";
}

}  // namespace test
