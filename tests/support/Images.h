// Small images made at test time: PNG files of one colour, and sprite-sheet property
// lists in our sheet format.
#pragma once

#include <map>
#include <string>

#include "engine/base/Types.h"

namespace test {

// A fresh asset root in the test's writable folder ("<folder>/assets/"), made the FileUtils asset root.
std::string makeAssetRoot();

// Writes a w x h PNG at `path`; false when it cannot be written.
bool writePng(const std::string& path, int width, int height, eng::Color4B color = {255, 0, 0, 255});
// Writes a sheet property list naming `image` with the given frames (rects in image pixels, from the top left).
bool writeSheet(const std::string& path, const std::string& image, const std::map<std::string, eng::Rect>& frames);

}  // namespace test
