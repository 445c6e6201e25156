// The view and its fit policy.
#include "engine/director/View.h"

#include <algorithm>

namespace eng {

// Fits a design surface to a frame through one scale per axis, chosen by the policy, and derives
// the visible area and the pixel mapping from those scales. A new view's design size equals its
// frame size, so both scales start at 1.
View* View::create(const std::string& title, const Rect& frame) {
    auto* view = new View();
    view->title_ = title;
    view->frame_ = frame.size;
    view->design_ = frame.size;
    view->autorelease();
    return view;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
}

Vec2 View::scales() const {
    if (design_.width <= 0 || design_.height <= 0) return {1, 1};
    const float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit: return {sx, sy};
        case ResolutionPolicy::ShowAll: return {std::min(sx, sy), std::min(sx, sy)};
        case ResolutionPolicy::NoBorder: return {std::max(sx, sy), std::max(sx, sy)};
    }
    return {sx, sy};
}

Size View::visibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return design_;
    // With a 480 x 800 design in a 600 x 800 frame the scale is 1.25, so 480 x 640 is visible,
    // with its origin at (0, 80).
    return {std::min(design_.width, frame_.width / scaleX()), std::min(design_.height, frame_.height / scaleY())};
}

Vec2 View::visibleOrigin() const {
    const Size visible = visibleSize();
    return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    const float sx = scaleX(), sy = scaleY();
    // Positive where ShowAll leaves bars, negative where NoBorder crops.
    const float offsetX = (frame_.width - design_.width * sx) / 2;
    const float offsetY = (frame_.height - design_.height * sy) / 2;
    return {(pixel.x - offsetX) / sx, design_.height - (pixel.y - offsetY) / sy};
}

}  // namespace eng
