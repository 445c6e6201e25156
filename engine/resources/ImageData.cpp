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
    SDL_Surface* loaded = IMG_Load_RW(bytes, 1);  // closes `bytes`
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    return Texture::fromSurface(name, rgba);
}

}  // namespace eng
