// Decoding images from memory through SDL2_image.
#include "engine/resources/ImageData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

namespace eng {

RefPtr<Texture> decodeImageData(const std::string& data, const std::string& name) {
    if (data.empty() || data.size() > INT_MAX) return {};
    SDL_RWops* bytes = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!bytes) return {};
    // Closes `bytes`; the texture converts the surface to RGBA32.
    return Texture::fromSurface(name, IMG_Load_RW(bytes, 1));
}

}  // namespace eng
