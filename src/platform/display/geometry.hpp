#pragma once
// Points, rectangles, colours and the 2D affine transforms of the display tree.

#include <cmath>

namespace platform::display {

struct Point {
    float x = 0;
    float y = 0;
};

/// An axis-aligned rectangle by its top-left corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] bool contains(Point p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] float right() const { return x + width; }
    [[nodiscard]] float bottom() const { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A colour with channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

/// x' = a x + c y + tx ; y' = b x + d y + ty
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Point apply(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    /// This transform after `inner`: first inner, then this.
    [[nodiscard]] Transform compose(const Transform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    [[nodiscard]] Transform inverse() const {
        const float det = a * d - b * c;
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    /// Translation, then rotation (degrees, clockwise on screen) and scale about the origin.
    static Transform of(float x, float y, float rotation_deg, float sx, float sy) {
        // Almost nothing turns, and every placement, hit test and digest makes transforms.
        if (rotation_deg == 0)
            return {sx, 0, 0, sy, x, y};
        const float rad = rotation_deg * static_cast<float>(M_PI) / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    [[nodiscard]] float scale_x() const { return std::sqrt(a * a + b * b); }

    /// The axis-aligned bounds of a rectangle once transformed.
    [[nodiscard]] Rect bounds_of(const Rect& rect) const {
        const Point corners[4] = {apply({rect.x, rect.y}), apply({rect.right(), rect.y}),
                                  apply({rect.x, rect.bottom()}),
                                  apply({rect.right(), rect.bottom()})};
        float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
        for (const Point& p : corners) {
            left = p.x < left ? p.x : left;
            right = p.x > right ? p.x : right;
            top = p.y < top ? p.y : top;
            bottom = p.y > bottom ? p.y : bottom;
        }
        return {left, top, right - left, bottom - top};
    }
};

} // namespace platform::display
