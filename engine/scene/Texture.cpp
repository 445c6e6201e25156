// Textures made from SDL surfaces.
#include "engine/scene/Texture.h"

#include <SDL.h>

namespace eng {

// Turns an SDL surface into a texture and owns it from the call on: the original is freed after
// conversion, failed or not, and the deleter frees the surface kept, so callers must not free it.
RefPtr<Texture> Texture::fromSurface(std::string name, SDL_Surface* surface) {
    if (!surface) return {};
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return {};
        surface = converted;
    }
    const Size size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    std::shared_ptr<void> pixels(surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    return RefPtr<Texture>::adopt(new Texture(std::move(name), size, std::move(pixels)));
}

}  // namespace eng
