// What nodes draw on. The renderer walks the scene in draw order and gives each visible node a canvas, its
// node-to-world transform (design coordinates, y up) and its opacity; headless runs without a renderer draw
// nothing.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace eng {

class Texture;

class Canvas {
public:
    virtual ~Canvas() = default;
    // A solid rectangle given in node space.
    virtual void fillRect(const Affine& toWorld, const Rect& rect, const Color4B& color) = 0;
    // The part `source` (texture pixels, y down from the top left) of a texture, drawn over `dest` in node
    // space, tinted by `color` (multiplied) with the colour's alpha.
    virtual void drawTexture(const Affine& toWorld, const Texture& texture, const Rect& source, const Rect& dest,
                             const Color4B& color) = 0;
    // A line of a given width between two points in node space.
    virtual void drawSegment(const Affine& toWorld, Vec2 from, Vec2 to, float width, const Color4B& color) = 0;
    // Clips what is drawn until the matching popClip to `rect` (node space; its world bounding box), within any
    // clip already pushed. The renderer pushes one around the children of a node whose childrenClipRect asks
    // for it. A canvas that cannot clip draws everything.
    virtual void pushClip(const Affine& toWorld, const Rect& rect) {
        (void)toWorld;
        (void)rect;
    }
    virtual void popClip() {}
};

}  // namespace eng
