// An image in memory, and a named part of one (a sprite frame).
#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace eng {

class Texture : public Ref {
public:
    // `pixels` is the loader's own image data (an RGBA surface on the desktop); null for a texture known
    // only by its size.
    Texture(std::string name, Size pixelSize, std::shared_ptr<void> pixels = nullptr)
        : name_(std::move(name)), size_(pixelSize), pixels_(std::move(pixels)) {}
    const std::string& name() const { return name_; }
    Size pixelSize() const { return size_; }
    void* pixels() const { return pixels_.get(); }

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

private:
    SpriteFrame() = default;
    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace eng
