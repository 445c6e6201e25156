// A canvas that records what nodes draw, and a walk of a scene tree in draw order (with the clipping that
// nodes ask for), for tests of what is drawn without a renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace test {

class RecordingCanvas : public eng::Canvas {
public:
    struct Call {
        enum class Kind { Fill, Texture, Segment } kind;
        const eng::Texture* texture = nullptr;
        eng::Rect source;
        eng::Rect dest;         // in node space
        eng::Rect worldBounds;  // dest (or the segment's ends) in world space
        eng::Vec2 from, to;
        float width = 0;
        eng::Color4B color;
        std::vector<eng::Rect> clips;  // world clip rectangles in force, outermost first
    };
    void fillRect(const eng::Affine& toWorld, const eng::Rect& rect, const eng::Color4B& color) override;
    void drawTexture(const eng::Affine& toWorld, const eng::Texture& texture, const eng::Rect& source,
                     const eng::Rect& dest, const eng::Color4B& color) override;
    void drawSegment(const eng::Affine& toWorld, eng::Vec2 from, eng::Vec2 to, float width,
                     const eng::Color4B& color) override;
    void pushClip(const eng::Affine& toWorld, const eng::Rect& rect) override;
    void popClip() override;

    // Draws `root` and its visible descendants in draw order, as a renderer does.
    void drawTree(const eng::Node* root);

    std::vector<Call> calls;
    std::vector<eng::Rect> clipStack;
};

}  // namespace test
