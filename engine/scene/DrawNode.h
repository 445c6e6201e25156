// A node that draws primitives in its own space: thick segments (a radius and a colour each). Cleared at once.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    struct Segment {
        Vec2 from;
        Vec2 to;
        float radius;
        Color4F color;
    };

    // The line width is kept for thin lines; segments are as thick as twice their radius.
    static DrawNode* create(float lineWidth = 2);
    bool init(float lineWidth);
    std::string typeName() const override { return "DrawNode"; }
    std::string describe() const override;

    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear() { segments_.clear(); }
    const std::vector<Segment>& segments() const { return segments_; }
    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }

    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    DrawNode() = default;

private:
    float lineWidth_ = 2;
    std::vector<Segment> segments_;
};

}  // namespace eng
