// Buttons: image, press zoom and callbacks.
#include "engine/widgets/Button.h"

#include <fmt/format.h>

#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/resources/SpriteFrameCache.h"

namespace eng {

// Shows one image stretched over the content size and turns touches into listener calls. A press
// inside takes the touch and zooms the button, drags switch the zoom on and off, and a release or
// cancel ends it. Each handler sets the highlight before it notifies, so listeners see the button
// in its new state.
Button* Button::create(const std::string& normalImage) {
    return makeAutoreleased<Button>(normalImage);
}

bool Button::init(const std::string& normalImage) {
    if (!Widget::init()) return false;
    loadTextureNormal(normalImage);
    return true;
}

std::string Button::describe() const {
    return fmt::format("{} \"{}\"", Node::describe(), imageName_);
}

void Button::loadTextureNormal(const std::string& normalImage) {
    imageName_ = normalImage;
    frame_ = SpriteFrameCache::frameForImage(normalImage);  // logs when found nowhere
    // Replaces any content size set earlier.
    setContentSize(frame_ ? frame_->originalSize() : Size());
}

void Button::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    if (!pressedAction_ || zoomScale_ == 0) return;
    if (on) {
        // The scale is read at each highlight, so one set between presses survives. At rest scale
        // 2 and zoom 0.1 the button shows at 2.2 and returns to 2.
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * (1 + zoomScale_), restScaleY_ * (1 + zoomScale_));
    } else {
        setScale(restScaleX_, restScaleY_);
    }
}

void Button::notify(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

bool Button::onPress(Touch* touch) {
    if (!hitTest(touch)) return false;
    // A listener may drop the last reference to the button; this one keeps it alive until the
    // handler returns.
    RefPtr<Node> keep(this);
    setHighlighted(true);
    notify(TouchEventType::Began);
    return true;
}

void Button::onDrag(Touch* touch) {
    RefPtr<Node> keep(this);
    // The zoom shows whether a release here would click; the hit test is made at rest scale.
    setHighlighted(false);
    const bool inside = hitTest(touch);
    setHighlighted(inside);
    notify(TouchEventType::Moved);
}

void Button::onRelease(Touch* touch) {
    RefPtr<Node> keep(this);
    // Back to rest scale before the hit test, so the zoomed edge does not count as inside.
    setHighlighted(false);
    if (!hitTest(touch)) {
        notify(TouchEventType::Cancelled);
        return;
    }
    notify(TouchEventType::Ended);
    // Tested after the Ended call, so a listener that changes the click callback there decides
    // what runs.
    if (clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

void Button::onCancel(Touch*) {
    RefPtr<Node> keep(this);
    setHighlighted(false);
    notify(TouchEventType::Cancelled);
}

void Button::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    if (!frame_ || !frame_->texture()) return;
    const Color3B c = getColor();
    const Size size = getContentSize();
    canvas.drawTexture(toWorld, *frame_->texture(), frame_->rect(), Rect(0, 0, size.width, size.height),
                       {c.r, c.g, c.b, opacity});
}

}  // namespace eng
