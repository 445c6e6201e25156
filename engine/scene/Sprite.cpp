// Sprites, sprite frames and frame lists.
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace eng {

// Wraps parts of textures as named frames and draws them stretched over a sprite's content
// rectangle. The ways to give a sprite a picture differ in where the frame comes from, but all end
// in setSpriteFrame, which also resets the content size. A name found nowhere still yields a
// sprite: it keeps the name for describe, has no frame and draws nothing.
SpriteFrame* SpriteFrame::create(const std::string& name, Texture* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->name_ = name;
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    sprite->initWithFile(filename);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

Sprite* Sprite::createWithPicture(const std::string& name) {
    Sprite* sprite = create();
    sprite->setPicture(name);
    return sprite;
}

bool Sprite::initWithFile(const std::string& filename) {
    Sprite::init();
    imageName_ = filename;
    Texture* texture = TextureCache::instance().addImage(filename);  // logs when missing
    if (!texture) {
        setSpriteFrame(nullptr);
        return true;
    }
    const Size size = texture->pixelSize();
    // An image file becomes a frame spanning its whole texture, so draw handles files and sheet
    // frames alike.
    setSpriteFrame(SpriteFrame::create(filename, texture, Rect(0, 0, size.width, size.height)));
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    Sprite::init();
    imageName_ = frameName;
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) log("Sprite: no sprite frame \"%s\" in the loaded sheets", frameName.c_str());
    setSpriteFrame(frame);
    return true;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    // Without a frame the image name stays empty.
    if (frame) sprite->imageName_ = frame->name();
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // The frame must be stored before the size is set: setContentSize is virtual, and
    // Scale9Sprite's override cuts its pieces from the current frame.
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

void Sprite::setPicture(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::frameForImage(name));  // logs when found nowhere
    imageName_ = name;
}

std::string Sprite::describe() const {
    return fmt::format("{} \"{}\"", Node::describe(), imageName_);
}

void Sprite::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    if (!frame_ || !frame_->texture()) return;
    const Color3B c = getColor();
    const Size size = getContentSize();
    Affine transform = toWorld;
    // Mirrors within the sprite's own rectangle before placing it in the world: x becomes width -
    // x, so at width 100 the point 10 lands on 90 and the sprite stays in place.
    if (flippedX_) transform = toWorld * Affine{-1, 0, 0, 1, size.width, 0};
    canvas.drawTexture(transform, *frame_->texture(), frame_->rect(), Rect(0, 0, size.width, size.height),
                       {c.r, c.g, c.b, opacity});
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    auto* animation = new Animation();
    // Null entries are skipped, so five pointers with one null give an animation of four frames.
    for (SpriteFrame* f : frames)
        if (f) animation->frames_.pushBack(f);
    animation->delay_ = delayPerFrame;
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

}  // namespace eng
