// Offscreen frames, their legibility check, and screenshots.
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/director/Director.h"
#include "tests/support/Legibilidad.h"

namespace test {

// Draws the running scene into a new offscreen renderer and can save that frame as a PNG.
// renderRunningScene adds the legibility check to drawRunningScene, and saveScreenshot goes
// through it; saveFailureScreenshot skips it, so the picture of a failure adds no failures of its
// own. Without a running scene the result is null or an empty path.
std::unique_ptr<eng::SdlRenderer> drawRunningScene() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene) return nullptr;
    // Until a launch makes the view, the frame is the design surface.
    const eng::Size frame = director.getView() ? director.getView()->frameSize() : director.getVisibleSize();
    auto renderer = eng::SdlRenderer::createOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (renderer) renderer->renderFrame(scene, 0);
    return renderer;
}

namespace {

std::string save(const eng::SdlRenderer& frame, const std::string& folder, const std::string& name) {
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be made does not throw; the result rests
    // on saveLastFrame alone.
    std::filesystem::create_directories(folder, ignored);
    std::string file = name;
    // Keeps the name to one file in the folder: "menu/inicio" becomes "menu_inicio" instead of
    // pointing into a subfolder.
    std::replace(file.begin(), file.end(), '/', '_');
    const std::string path = folder + "/" + file + ".png";
    return frame.saveLastFrame(path) ? path : "";
}

}  // namespace

std::unique_ptr<eng::SdlRenderer> renderRunningScene(const std::string& pantalla, std::source_location donde) {
    auto renderer = drawRunningScene();
    if (!renderer) return renderer;
    std::string nombre = pantalla;
    // Falls back to the running test, as Suite.Test; outside a test the name stays empty.
    if (nombre.empty())
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            nombre = std::string(info->test_suite_name()) + "." + info->name();
    // Each breach is a non-fatal failure, so all are reported and the caller still gets its frame.
    for (const std::string& falta : comprobarLegibilidad(*renderer, nombre))
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line())) << falta;
    return renderer;
}

std::string saveScreenshot(const std::string& name, std::source_location donde) {
    auto renderer = renderRunningScene(name, donde);
    return renderer ? save(*renderer, TEST_OUTPUT_DIR, name) : "";
}

std::string saveFailureScreenshot(const std::string& name) {
    auto renderer = drawRunningScene();
    return renderer ? save(*renderer, std::string(TEST_OUTPUT_DIR) + "/fallos", name) : "";
}

}  // namespace test
