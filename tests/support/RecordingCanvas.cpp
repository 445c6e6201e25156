// The recording canvas and its tree walk.
#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>

namespace test {

namespace {
// Walks a scene tree in draw order and records each draw call with its world bounds and the clips
// in force. walk hands the canvas to each visible node, whose draw calls come back to the
// recording methods; pushClip and popClip keep the stack that each record copies. Calls add up
// over several walks, as nothing here empties the list.
void walk(const eng::Node* node, const eng::Affine& parent, RecordingCanvas& canvas) {
    if (!node->isVisible()) return;
    const eng::Affine toWorld = parent * node->nodeToParentTransform();
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the sort above: children with a negative z order are drawn first, behind the node
    // and outside its clip. With orders -1, 0 and 2, the node comes after the first child, and the
    // second loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], toWorld, canvas);
    node->draw(canvas, toWorld, node->getOpacity());
    eng::Rect clip;
    const bool clips = node->childrenClipRect(clip);
    if (clips) canvas.pushClip(toWorld, clip);
    for (; i < children.size(); ++i) walk(children[i], toWorld, canvas);
    if (clips) canvas.popClip();
}
}  // namespace

void RecordingCanvas::fillRect(const eng::Affine& toWorld, const eng::Rect& rect, const eng::Color4B& color) {
    calls.push_back({Call::Kind::Fill, nullptr, {}, rect, toWorld.applyToRect(rect), {}, {}, 0, color, clipStack});
}

void RecordingCanvas::drawTexture(const eng::Affine& toWorld, const eng::Texture& texture, const eng::Rect& source,
                                  const eng::Rect& dest, const eng::Color4B& color) {
    calls.push_back(
        {Call::Kind::Texture, &texture, source, dest, toWorld.applyToRect(dest), {}, {}, 0, color, clipStack});
}

void RecordingCanvas::drawSegment(const eng::Affine& toWorld, eng::Vec2 from, eng::Vec2 to, float width,
                                  const eng::Color4B& color) {
    const eng::Vec2 a = toWorld.apply(from), b = toWorld.apply(to);
    // The ends may come in any order: from (5, 2) to (1, 8) gives a rectangle at (1, 2), 4 wide
    // and 6 high. The line's width is not counted.
    const eng::Rect bounds(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y));
    calls.push_back({Call::Kind::Segment, nullptr, {}, {}, bounds, from, to, width, color, clipStack});
}

void RecordingCanvas::pushClip(const eng::Affine& toWorld, const eng::Rect& rect) {
    clipStack.push_back(toWorld.applyToRect(rect));
}

void RecordingCanvas::popClip() {
    if (!clipStack.empty()) clipStack.pop_back();
}

void RecordingCanvas::drawTree(const eng::Node* root) {
    if (root) walk(root, eng::Affine::identity(), *this);
}

}  // namespace test
