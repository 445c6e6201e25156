// Draw nodes: segments kept and drawn through the canvas.
#include "engine/scene/DrawNode.h"

#include <fmt/format.h>

#include "engine/render/Canvas.h"

namespace eng {

// Stores segments in the node's own space and passes them to the canvas, in the order they were
// added, each time draw runs. They stay until clear is called, and lineWidth_ has no effect on
// them.
DrawNode* DrawNode::create(float lineWidth) {
    return makeAutoreleased<DrawNode>(lineWidth);
}

bool DrawNode::init(float lineWidth) {
    lineWidth_ = lineWidth;
    return true;
}

std::string DrawNode::describe() const {
    return fmt::format("{} segments {}", Node::describe(), segments_.size());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    segments_.push_back({from, to, radius, color});
}

void DrawNode::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    for (const Segment& s : segments_) {
        Color4B c = s.color.toColor4B();
        // The product is worked out as an int before it is narrowed: 128 * 128 / 255 gives 64.
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        canvas.drawSegment(toWorld, s.from, s.to, 2 * s.radius, c);
    }
}

}  // namespace eng
