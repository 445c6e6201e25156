// Images decoded from bytes in memory (a downloaded picture), into RGBA32 textures like those of image files.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace eng {

// The texture of a PNG or JPEG held in `data`, named `name`; null when the bytes are not an image.
RefPtr<Texture> decodeImageData(const std::string& data, const std::string& name);

}  // namespace eng
