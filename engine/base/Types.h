// Small value types shared by the whole engine: points, sizes, rectangles,
// colours and 2D affine transforms. Points are in design space, y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fq {

/// Small slack in seconds so that frames of 1/60 s sum to whole durations and delays
/// despite rounding (actions and timers alike).
inline constexpr double kTimeEpsilon = 1e-5;

/// std::lround of a float (halves away from zero), inline: the library call costs as
/// much as the rest of a fading node's frame. Equal to std::lround for every input;
/// large and not-a-number ones go to it.
inline long roundToLong(float v) {
    if (!(std::fabs(v) < 4194304.0f)) return std::lround(v);  // 2^22: below it the fraction is exact
    const long whole = static_cast<long>(v);                  // toward zero
    const float rest = v - static_cast<float>(whole);
    // Set flags, not branches: a fade's fractions come in no order a branch could learn.
    return whole + static_cast<long>(rest >= 0.5f) - static_cast<long>(rest <= -0.5f);
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    /// (0, 0) by default.
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    /// Component-wise sum and difference, scaling by `k`, exact equality.
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    /// 0 x 0 by default.
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    /// Exact equality.
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    /// Origin (0, 0) and size 0 by default.
    constexpr Rect() = default;
    /// Bottom-left corner (x, y), size w x h.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    /// Left, bottom, right and top edges (max = origin + size).
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }

    /// Inside or on an edge.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// Overlapping or touching.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    /// Exact equality.
    constexpr bool operator==(const Rect&) const = default;
};

/// An RGBA colour, 0..255 each; opaque white by default.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    /// Where the inverse of a flattened transform sends every point.
    static constexpr float kFarAway = 1.0e9f;

    /// Identity by default.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Where the transform sends `p`.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// this ∘ inner: apply `inner` first, then this.
    constexpr Affine operator*(const Affine& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }

    /// The inverse; for a flattened transform (determinant 0), one that sends every point to
    /// (-kFarAway, -kFarAway).
    Affine inverted() const {
        const float det = a * d - b * c;
        // A flattened transform (a scale of 0) has no inverse: send every point far
        // away, where nothing can be hit, rather than onto the origin.
        if (det == 0.0f) return {0, 0, 0, 0, -kFarAway, -kFarAway};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    /// Axis-aligned hull of `r` transformed.
    Rect applyRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                           apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace fq
