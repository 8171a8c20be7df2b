/*
 * Clips convex polygons to a rectangle and measures the result. Each side of the rectangle is a
 * pass that reads one point list and writes the other, then swaps them, so the outcome of one side
 * feeds the next.
 */
#include "platform/render/polygon_cut.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::render {

using display::Rect;

namespace {

// An edge's endpoints in one order, whichever way a polygon runs along it: the crossing
// worked out from them is then the same float for both polygons that share the edge.
std::pair<SDL_FPoint, SDL_FPoint> in_order(const SDL_FPoint& a, const SDL_FPoint& b) {
    const bool a_first = a.y < b.y || (a.y == b.y && a.x < b.x);
    return a_first ? std::pair{a, b} : std::pair{b, a};
}

SDL_FPoint crossing_x(float x, const SDL_FPoint& from, const SDL_FPoint& to) {
    const auto [a, b] = in_order(from, to);
    // The divisor is not zero: this is called only for an edge with one end inside and one
    // outside, so their x differ. Cutting (0, 0)-(20, 40) at x = 10 gives t = 0.5 and the point
    // (10, 20).
    const float t = (x - a.x) / (b.x - a.x);
    return {x, a.y + t * (b.y - a.y)};
}

SDL_FPoint crossing_y(float y, const SDL_FPoint& from, const SDL_FPoint& to) {
    const auto [a, b] = in_order(from, to);
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + t * (b.x - a.x), y};
}

} // namespace

// The result ends up in `polygon`; `spare` is scratch whose contents are overwritten, and its
// storage can be reused across calls. The two must be different objects.
void cut_to_rect(Cut& polygon, const Rect& area, Cut& spare) {
    // One side of the rectangle at a time (Sutherland-Hodgman): a convex polygon stays convex.
    const auto keep_side = [&](auto inside, auto crossing) {
        spare.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SDL_FPoint& a = polygon[i];
            const SDL_FPoint& b = polygon[(i + 1) % polygon.size()];
            // Points exactly on a side count as inside, so a polygon that only touches the
            // rectangle may leave points enclosing no area. One wholly beyond a side becomes
            // empty, and the remaining passes then do nothing.
            const bool a_in = inside(a), b_in = inside(b);
            if (a_in)
                spare.push_back(a);
            if (a_in != b_in)
                spare.push_back(crossing(a, b));
        }
        std::swap(polygon, spare);
    };
    const float left = area.x, right = area.right(), top = area.y, bottom = area.bottom();
    keep_side([&](const SDL_FPoint& p) { return p.x >= left; },
              [&](const SDL_FPoint& a, const SDL_FPoint& b) { return crossing_x(left, a, b); });
    keep_side([&](const SDL_FPoint& p) { return p.x <= right; },
              [&](const SDL_FPoint& a, const SDL_FPoint& b) { return crossing_x(right, a, b); });
    keep_side([&](const SDL_FPoint& p) { return p.y >= top; },
              [&](const SDL_FPoint& a, const SDL_FPoint& b) { return crossing_y(top, a, b); });
    keep_side([&](const SDL_FPoint& p) { return p.y <= bottom; },
              [&](const SDL_FPoint& a, const SDL_FPoint& b) { return crossing_y(bottom, a, b); });
}

Cut cut_to_rect(Cut polygon, const Rect& area) {
    Cut spare;
    cut_to_rect(polygon, area, spare);
    return polygon;
}

Rect bounds_of(const Cut& polygon) {
    if (polygon.empty())
        return {};
    float left = polygon.front().x, right = left, top = polygon.front().y, bottom = top;
    for (const SDL_FPoint& p : polygon) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

// Shoelace formula; the absolute value makes the winding direction irrelevant. For (0, 0), (4, 0),
// (4, 3), (0, 3) the terms are 0, 12, 12 and 0, so the area is 12.
float area_of(const Cut& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_FPoint& a = polygon[i];
        const SDL_FPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

} // namespace platform::render
