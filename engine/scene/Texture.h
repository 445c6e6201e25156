// An image in memory, and a named part of one (a sprite frame).
//
// On the desktop a texture's pixels are an SDL_Surface in SDL_PIXELFORMAT_RGBA32, which the renderer uploads;
// a texture known only by its size (an image that could not be read) has none.
#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace eng {

class Texture : public Ref {
public:
    // `pixels` is the loader's own image data (an RGBA32 SDL_Surface on the desktop); null for a texture known
    // only by its size.
    Texture(std::string name, Size pixelSize, std::shared_ptr<void> pixels = nullptr)
        : name_(std::move(name)), size_(pixelSize), pixels_(std::move(pixels)) {}
    // Takes over `surface`, converted to SDL_PIXELFORMAT_RGBA32 when it is in another format; null when the
    // surface is null or cannot be converted.
    static RefPtr<Texture> fromSurface(std::string name, SDL_Surface* surface);

    const std::string& name() const { return name_; }
    Size pixelSize() const { return size_; }
    void* pixels() const { return pixels_.get(); }
    SDL_Surface* surface() const { return static_cast<SDL_Surface*>(pixels_.get()); }

private:
    std::string name_;
    Size size_;
    std::shared_ptr<void> pixels_;
};

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels, from the top left.
    static SpriteFrame* create(const std::string& name, Texture* texture, const Rect& rect);
    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    Size originalSize() const { return rect_.size; }
    // The part a nine-slice sprite stretches, in pixels of the frame from its top left, as its sheet states it;
    // empty when the sheet states none.
    const Rect& centre() const { return centre_; }
    void setCentre(const Rect& centre) { centre_ = centre; }

private:
    SpriteFrame() = default;
    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
    Rect centre_;
};

}  // namespace eng
