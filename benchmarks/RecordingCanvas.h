// What a frame of a scene asks the canvas to draw, kept so that a benchmark can replay it with plain SDL calls.
#pragma once

#include <SDL.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace bench {

class RecordingCanvas : public eng::Canvas {
public:
    struct Quad {
        const eng::Texture* texture;
        SDL_Rect source;
        SDL_FRect dest;
        eng::Color4B color;
    };
    std::vector<Quad> quads;

    void fillRect(const eng::Affine&, const eng::Rect&, const eng::Color4B&) override {}
    void drawSegment(const eng::Affine&, eng::Vec2, eng::Vec2, float, const eng::Color4B&) override {}
    void drawTexture(const eng::Affine& toWorld, const eng::Texture& texture, const eng::Rect& source,
                     const eng::Rect& dest, const eng::Color4B& color) override {
        // The unturned box around the same centre (SDL turns it about its centre).
        const eng::Vec2 centre = toWorld.apply({dest.midX(), dest.midY()});
        const float w = dest.size.width * std::hypot(toWorld.a, toWorld.b);
        const float h = dest.size.height * std::hypot(toWorld.c, toWorld.d);
        quads.push_back({&texture,
                         {static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                          static_cast<int>(source.size.width), static_cast<int>(source.size.height)},
                         {centre.x - w / 2, 800 - centre.y - h / 2, w, h},
                         color});
    }
    // Draws the tree into the recording; a node the filter turns down is skipped, its children are not.
    void walk(const eng::Node& node, const eng::Affine& parent,
              const std::function<bool(const eng::Node&)>& filter = {}) {
        const eng::Affine toWorld = parent * node.nodeToParentTransform();
        if (!filter || filter(node)) node.draw(*this, toWorld, node.getOpacity());
        for (const eng::Node* child : node.getChildren()) walk(*child, toWorld, filter);
    }
};

}  // namespace bench
