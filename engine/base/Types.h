// Plain value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// Small value types, most of them usable in constant expressions, that carry geometry and colour
// by copy. Points and sizes combine into rectangles, and affine transforms map points or whole
// rectangles from one coordinate space to another. Transforms are built from a shift, a scale or a
// rotation and then chained by multiplication, where the right-hand factor acts first. Equality
// compares floats exactly, so values that differ only by rounding are unequal.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges included, as hit tests of buttons expect.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // The rectangles are apart only if one ends strictly before the other begins on some axis,
        // so touching edges count as meeting: x ranges 0..10 and 10..15 intersect when the y
        // ranges do too.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// A colour with float channels from 0 to 1 (particles and draw nodes).
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    static constexpr Color4F white() { return {1, 1, 1, 1}; }
    static constexpr Color4F black() { return {0, 0, 0, 1}; }
    // Channels clamped to 0..1 and scaled to bytes.
    constexpr Color4B toColor4B() const {
        auto byte = [](float v) {
            const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
            // Adding a half before the cast rounds to the nearest byte, since the cast itself
            // truncates: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which becomes 255.
            return static_cast<uint8_t>(c * 255.0f + 0.5f);
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on a y-up surface.
    static Affine rotation(float degrees) {
        // The angle is negated because the matrix below turns counter-clockwise for positive
        // radians. With 90 degrees, cs is about 0 and sn is -1, so (0, 1) goes to (1, 0): up turns
        // to the right.
        const float r = -degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (this * o): apply o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // The order of the factors matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (2,
        // 2) and then to (12, 2), while the reverse order gives (22, 2).
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as scaling(0, 1), has no inverse; the identity
        // comes back instead of a division by zero, so callers get no sign of it.
        if (det == 0) return identity();
        const float inv = 1.0f / det;
        // The shift is undone in the already inverted axes. For a scale of 2 with tx = 10, det is
        // 4, the new a is 0.5 and the new tx is -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

inline Rect Affine::applyToRect(const Rect& r) const {
    // All four corners are needed because a rotation can make any of them the extreme one. The
    // result is the upright box around them, which may be larger than the turned shape: a 2 by 1
    // rectangle at the origin turned by 90 degrees gives about (0, -2, 1, 2).
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x);
        x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y);
        y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
