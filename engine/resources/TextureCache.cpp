// Image loading through SDL2_image and the texture cache.
#include "engine/resources/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {
// Loads image files through SDL2_image and keeps the textures by full path. addImage resolves the
// name first and reads the file only when the map has no entry for the path, so two names that
// lead to the same file share one texture. The reset hook empties the map.
const bool resetRegistered = addResetHook([] { TextureCache::instance().removeAll(); });

void initImageLibrary() {
    // The initialiser of a local static runs once, so repeated loads do not call IMG_Init again.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}
}  // namespace

TextureCache& TextureCache::instance() {
    (void)resetRegistered;
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::loadImageFile(const std::string& path) {
    initImageLibrary();
    return Texture::fromSurface(path, IMG_Load(path.c_str()));
}

Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = FileUtils::fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: no image file \"%s\"", name.c_str());
        return nullptr;
    }
    if (Texture* cached = textureForPath(path)) return cached;
    RefPtr<Texture> texture = loadImageFile(path);
    // A failure is not remembered, so the next call reads the file again.
    if (!texture) {
        log("TextureCache: cannot read the image \"%s\": %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    textures_[path] = texture;
    return texture.get();
}

Texture* TextureCache::textureForPath(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace eng
