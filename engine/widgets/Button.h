// A button widget: a normal image (a frame of a loaded sheet, else an image file) stretched over its content
// size, a zoom while pressed, children such as its label, user data, and click and touch callbacks.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Texture.h"
#include "engine/widgets/Widget.h"

namespace eng {

class Button : public Widget {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };

    // An image that is found nowhere gives a button of size 0 and a log line.
    static Button* create(const std::string& normalImage);
    bool init(const std::string& normalImage);
    std::string typeName() const override { return "Button"; }
    std::string describe() const override;

    // Sets the image and the content size to the image's.
    void loadTextureNormal(const std::string& normalImage);
    const std::string& imageName() const { return imageName_; }
    SpriteFrame* normalFrame() const { return frame_.get(); }

    // While pressed the button is scaled by 1 + zoom scale (default 0.1); 0 or a disabled pressed action means
    // no zoom.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    bool isHighlighted() const { return highlighted_; }

    // Every phase of a touch taken by the button (Ended only for a release inside it, Cancelled otherwise).
    void addTouchEventListener(std::function<void(Button*, TouchEventType)> callback) {
        touchCallback_ = std::move(callback);
    }
    // A release inside the button.
    void addClickEventListener(std::function<void(Button*)> callback) { clickCallback_ = std::move(callback); }

    bool onPress(Touch* touch) override;
    void onDrag(Touch* touch) override;
    void onRelease(Touch* touch) override;
    void onCancel(Touch* touch) override;

    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    Button() = default;

private:
    void setHighlighted(bool on);
    void notify(TouchEventType type);

    std::string imageName_;
    RefPtr<SpriteFrame> frame_;
    float zoomScale_ = 0.1f;
    bool pressedAction_ = true;
    bool highlighted_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
    std::function<void(Button*, TouchEventType)> touchCallback_;
    std::function<void(Button*)> clickCallback_;
};

}  // namespace eng
