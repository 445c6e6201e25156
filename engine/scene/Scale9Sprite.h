// Nine-slice sprites: a picture cut into nine pieces by its centre rectangle, drawn over the content size so
// that the corners keep their size, the top and bottom edges stretch across, the left and right edges up and
// down, and the centre both ways. Edit boxes and list views draw their backgrounds with one.
//
// The centre is the part that stretches, in pixels of the picture from its top left:
// - a sheet frame states it in its entry of the sheet, beside its rectangle:
//       "campo_input.jpg" = {"x", "y", "w", "h", "centre" = {"x", "y", "w", "h"}}
// - an image file in a property list beside it, named as the image with ".plist" added ("campo_input.jpg.plist"),
//   whose top-level dictionary holds the same "centre" = {"x", "y", "w", "h"};
// - otherwise it is the middle of the picture, each corner a third of each side (rounded down).
// A centre that is malformed or not inside the picture is logged and the default taken. When the content is
// smaller than two corners, the corners shrink in proportion and the centre vanishes on that axis.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace eng {

class Scale9Sprite : public Sprite {
public:
    // The picture `name` (a frame of a loaded sheet first, else the image file, as Sprite::setPicture finds it)
    // over `size`. A name found nowhere logs and gives an empty sprite of that size.
    static Scale9Sprite* create(const std::string& name, Size size);
    std::string typeName() const override { return "Scale9Sprite"; }

    // Lays the nine pieces out again over the new size.
    void setContentSize(const Size& size) override;
    // Changes the picture and its centre; the content size stays.
    void setPicture(const std::string& name) override;
    // The centre in use, in pixels of the picture from its top left (empty without a picture).
    const Rect& centreRect() const { return centre_; }

    // A piece: the part of the texture (pixels, y down) drawn over a rectangle of the node (y up).
    struct Piece {
        Rect source;
        Rect dest;
    };
    // Up to nine, row by row from the top left; pieces with nothing to draw are left out.
    const std::vector<Piece>& pieces() const { return pieces_; }

    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    Scale9Sprite() = default;

private:
    void layout();

    Rect centre_;
    std::vector<Piece> pieces_;
};

}  // namespace eng
