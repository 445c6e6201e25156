// Sprites: a node that shows a sprite frame (a whole image file or a frame of a sprite sheet); its content size
// is the frame's size. An empty sprite shows nothing and is still a valid node.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // The image file `filename`, found through the search paths before the asset root. A missing or
    // unreadable file gives an empty sprite (content size 0) and a log line, never null.
    static Sprite* create(const std::string& filename);
    // A frame of a loaded sprite sheet; an absent frame gives an empty sprite and a log line.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A picture by name, found as setPicture finds it.
    static Sprite* createWithPicture(const std::string& name);
    bool init() override;
    // For subclasses; always true (an image that is not found leaves the sprite empty).
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrameName(const std::string& frameName);
    std::string typeName() const override { return "Sprite"; }
    std::string describe() const override;

    void setSpriteFrame(SpriteFrame* frame);
    // Shows the picture `name`: the frame of that name in the frame cache, else the image file of that name
    // through the search paths. The content size follows the picture and imageName() becomes `name`; a name
    // found nowhere logs and leaves the sprite empty.
    virtual void setPicture(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The file or frame name the sprite was made from ("" for an empty sprite).
    const std::string& imageName() const { return imageName_; }
    void setImageName(std::string name) { imageName_ = std::move(name); }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
    std::string imageName_;
    bool flippedX_ = false;
};

// A list of frames shown one after the other, `delay` seconds each.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);
    const RefVector<SpriteFrame>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    unsigned loops() const { return loops_; }

private:
    Animation() = default;
    RefVector<SpriteFrame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

}  // namespace eng
