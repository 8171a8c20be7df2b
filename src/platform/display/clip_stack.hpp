#pragma once
// A painter's clip rectangles in target pixels, innermost last, and the test of whether a
// shape can show at all: texts and pictures that lie wholly outside are neither rasterised
// nor decoded for a frame they would not be seen in.

#include "platform/display/geometry.hpp"

#include <vector>

namespace platform::display {

class ClipStack {
public:
    /// `target`: the whole target in pixels.
    explicit ClipStack(Rect target) : target_(target) {}

    /// Restricts to `rect` (in the coordinates of `to_root`) within the current clip; returns
    /// the new clip in target pixels.
    Rect push(const Transform& to_root, const Rect& rect);
    void pop();
    [[nodiscard]] bool empty() const { return clips_.empty(); }
    /// The innermost clip; only while one is set.
    [[nodiscard]] const Rect& innermost() const { return clips_.back(); }

    /// Whether any of `rect` (in the coordinates of `to_root`) lies within the current clip
    /// and the target.
    [[nodiscard]] bool meets(const Transform& to_root, const Rect& rect) const;
    /// The same for a shape's bounds already in target pixels.
    [[nodiscard]] bool meets_pixels(const Rect& shape) const;
    /// What can be drawn on: the current clip within the target, in target pixels.
    [[nodiscard]] Rect area() const;

private:
    [[nodiscard]] const Rect& current() const { return clips_.empty() ? target_ : clips_.back(); }

    Rect target_;
    std::vector<Rect> clips_;
};

} // namespace platform::display
