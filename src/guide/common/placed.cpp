/*
 * Creates rectangles and texts with the anchor moved to the top-left corner, so that x and y name
 * that corner and callers can stack parts downwards without halving sizes; putting the result into
 * a group is left to the caller.
 */
#include "guide/common/placed.hpp"

#include <utility>

namespace guide::common {

std::shared_ptr<platform::display::RectShape> rect_at(float left, float top, float width,
                                                      float height, platform::display::Color fill) {
    auto rect = platform::display::RectShape::create(width, height, fill);
    rect->anchor_x = 0;
    rect->anchor_y = 0;
    rect->x = left;
    rect->y = top;
    return rect;
}

platform::display::TextPtr text_at(platform::display::Assets& assets, float left, float top,
                                   platform::display::TextOptions options) {
    auto text = platform::display::Text::create(assets, std::move(options));
    text->anchor_x = 0;
    text->anchor_y = 0;
    text->x = left;
    text->y = top;
    return text;
}

} // namespace guide::common
