// The view the game draws into: its frame (the window or offscreen surface, in pixels), the design resolution
// and how the design surface is fitted to the frame.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace eng {

enum class ResolutionPolicy {
    ExactFit,  // stretched in both directions, no borders, aspect ratio not kept
    ShowAll,
    NoBorder,
};

class View : public Ref {
public:
    static View* create(const std::string& title, const Rect& frame);  // autoreleased
    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size size) { frame_ = size; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    // Frame pixels per design unit, per axis.
    float scaleX() const { return scales().x; }
    float scaleY() const { return scales().y; }
    // With exact fit the visible size is the design size.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // A frame pixel (y down from the top left) to design coordinates (y up).
    Vec2 frameToDesign(Vec2 pixel) const;

private:
    View() = default;
    Vec2 scales() const;
    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace eng
