/*
 * Keeps nested clips as already intersected pixel rectangles, so the last one alone answers every
 * query. The target is left out of that intersection, which is why the drawing area and the
 * visibility tests apply it themselves.
 */
#include "platform/display/clip_stack.hpp"

#include <algorithm>

namespace platform::display {

Rect ClipStack::push(const Transform& to_root, const Rect& rect) {
    const Rect wanted = to_root.bounds_of(rect);
    Rect clip = wanted;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float x0 = std::max(wanted.x, outer.x), y0 = std::max(wanted.y, outer.y);
        const float x1 = std::min(wanted.right(), outer.right()),
                    y1 = std::min(wanted.bottom(), outer.bottom());
        // Disjoint rectangles give a negative extent, held at zero: x from 120 to 150 inside 0 to
        // 100 yields x0 = 120, x1 = 100, width 0.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    return clip;
}

void ClipStack::pop() {
    // Popping an empty vector is undefined, so an unmatched pop does nothing.
    if (!clips_.empty())
        clips_.pop_back();
}

bool ClipStack::meets(const Transform& to_root, const Rect& rect) const {
    return meets_pixels(to_root.bounds_of(rect));
}

Rect ClipStack::area() const {
    const Rect& clip = current();
    // With no clip set, this intersects the target with itself.
    const float x0 = std::max(clip.x, target_.x), y0 = std::max(clip.y, target_.y);
    const float x1 = std::min(clip.right(), target_.right()),
                y1 = std::min(clip.bottom(), target_.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipStack::meets_pixels(const Rect& shape) const {
    const Rect& area = current();
    const Rect& target = target_;
    // A pixel's worth of slack: an edge that only touches may still blend into one pixel.
    return shape.right() >= std::max(area.x, target.x) - 1 &&
           shape.x <= std::min(area.right(), target.right()) + 1 &&
           shape.bottom() >= std::max(area.y, target.y) - 1 &&
           shape.y <= std::min(area.bottom(), target.bottom()) + 1;
}

} // namespace platform::display
