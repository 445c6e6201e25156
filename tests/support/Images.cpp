// Test images through SDL2_image, and sheet property lists as text.
#include "tests/support/Images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/resources/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace test {

// Prepares the files a test's engine loads: an asset folder under the writable one, plain PNG
// images, and property lists that cut an image into named frames. writePng hands its path to
// SDL_image as given, so a caller puts the returned root, which ends in a slash, before the file
// name.
std::string makeAssetRoot() {
    const std::string root = writableFolder() + "assets/";
    eng::FileUtils::createDirectories(root);
    eng::FileUtils::setAssetRoot(root);
    return root;
}

bool writePng(const std::string& path, int width, int height, eng::Color4B color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    // The result is kept until the surface is freed, so a failed save releases it too.
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool writeSheet(const std::string& path, const std::string& image,
                const std::map<std::string, eng::Rect>& frames) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    // The map yields the frames sorted by name. The g format writes a whole float without
    // decimals, 32.0 as 32, as an integer element needs.
    for (const auto& [name, r] : frames)
        xml += fmt::format(
            "<key>{}</key><dict><key>x</key><integer>{:g}</integer><key>y</key><integer>{:g}</integer>"
            "<key>w</key><integer>{:g}</integer><key>h</key><integer>{:g}</integer></dict>\n",
            name, r.origin.x, r.origin.y, r.size.width, r.size.height);
    xml += fmt::format(
        "</dict>\n<key>metadata</key>\n<dict><key>texture</key><string>{}</string></dict>\n</dict>\n"
        "</plist>\n",
        image);
    return eng::FileUtils::writeDataToFile(path, xml);
}

}  // namespace test
