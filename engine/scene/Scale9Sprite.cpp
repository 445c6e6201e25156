// Nine-slice sprites: where the centre comes from, and the nine pieces.
#include "engine/scene/Scale9Sprite.h"

#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrameCache.h"

namespace eng {

namespace {
// The centre the picture states (its sheet entry, or the property list beside its image file), else the middle
// of the picture with a third of each side for each corner.
Rect statedCentre(const std::string& name, const SpriteFrame& frame) {
    const Size size = frame.originalSize();
    if (frame.centre().size.width > 0) return frame.centre();
    const bool fromSheet = SpriteFrameCache::instance().getSpriteFrameByName(name) == &frame;
    if (!fromSheet) {
        const std::string beside = FileUtils::fullPathForFilename(name + ".plist");
        Rect centre;
        if (!beside.empty() && SpriteFrameCache::readCentre(plist::parseFile(beside), size, beside, centre))
            return centre;
    }
    const float left = std::floor(size.width / 3), top = std::floor(size.height / 3);
    return Rect(left, top, size.width - 2 * left, size.height - 2 * top);
}

// The four edges of the three bands on one axis, from 0 to `total`: the two outer bands keep their length
// unless together they exceed `total`, and then share it in proportion.
void bands(float first, float last, float total, float out[4]) {
    const float fixed = first + last;
    const float k = fixed > total && fixed > 0 ? total / fixed : 1;
    out[0] = 0;
    out[1] = first * k;
    out[2] = total - last * k;
    out[3] = total;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& name, Size size) {
    auto* sprite = makeAutoreleased<Scale9Sprite>();
    sprite->Node::setContentSize(size);
    sprite->setPicture(name);
    return sprite;
}

void Scale9Sprite::setContentSize(const Size& size) {
    Sprite::setContentSize(size);
    layout();
}

void Scale9Sprite::setPicture(const std::string& name) {
    const Size size = getContentSize();
    centre_ = Rect();
    Sprite::setPicture(name);  // takes the picture's size for now
    if (SpriteFrame* frame = getSpriteFrame()) centre_ = statedCentre(name, *frame);
    setContentSize(size);
}

void Scale9Sprite::layout() {
    pieces_.clear();
    const SpriteFrame* frame = getSpriteFrame();
    if (!frame) return;
    const Rect& r = frame->rect();
    // Texture columns from the left and rows from the top.
    const float sx[4] = {r.minX(), r.minX() + centre_.minX(), r.minX() + centre_.maxX(), r.maxX()};
    const float sy[4] = {r.minY(), r.minY() + centre_.minY(), r.minY() + centre_.maxY(), r.maxY()};
    // Node columns from the left and rows from the bottom: the picture's bottom band goes first.
    const Size size = getContentSize();
    float dx[4], dy[4];
    bands(sx[1] - sx[0], sx[3] - sx[2], size.width, dx);
    bands(sy[3] - sy[2], sy[1] - sy[0], size.height, dy);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const Rect dest(dx[col], dy[2 - row], dx[col + 1] - dx[col], dy[3 - row] - dy[2 - row]);
            if (source.size.width <= 0 || source.size.height <= 0 || dest.size.width <= 0 || dest.size.height <= 0)
                continue;
            pieces_.push_back({source, dest});
        }
    }
}

void Scale9Sprite::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    const SpriteFrame* frame = getSpriteFrame();
    if (!frame || !frame->texture()) return;
    const Color3B c = getColor();
    for (const Piece& piece : pieces_)
        canvas.drawTexture(toWorld, *frame->texture(), piece.source, piece.dest, {c.r, c.g, c.b, opacity});
}

}  // namespace eng
