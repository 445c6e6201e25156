// Images read from files (SDL2_image) into RGBA32 textures, cached by full path until the reset hook clears
// the cache.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of the image file `name` finds through FileUtils (search paths, then the asset root); null
    // and a log line when the file is missing or cannot be read as an image.
    Texture* addImage(const std::string& name);
    // The cached texture of a full path; null when not loaded.
    Texture* textureForPath(const std::string& fullPath) const;
    size_t size() const { return textures_.size(); }
    void removeAll() { textures_.clear(); }

    // Reads an image file at `path` as it is given, into RGBA32; null when unreadable (no log, no cache).
    static RefPtr<Texture> loadImageFile(const std::string& path);

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace eng
