/*
 * Fits the fixed content area into the window and converts between the two. resize derives one
 * scale and two offsets, which visible_area, to_content and content_to_window all read.
 */
#include "platform/display/stage.hpp"

#include <algorithm>

namespace platform::display {

Stage::Stage(int window_width, int window_height, float status_bar_height)
    : root_(Group::create()), screen_layer_(Group::create()), window_width_(0), window_height_(0),
      status_bar_height_(status_bar_height) {
    root_->name = "display root";
    screen_layer_->name = "screen layer";
    root_->insert(screen_layer_);
    resize(window_width, window_height);
}

void Stage::resize(int window_width, int window_height) {
    const Rect before = visible_area();
    // At least 1 keeps scale_ above zero, since visible_area and to_content divide by it.
    window_width_ = std::max(1, window_width);
    window_height_ = std::max(1, window_height);
    const float w = static_cast<float>(window_width_), h = static_cast<float>(window_height_);
    // A 640 x 1136 window gives min(2, 2.37) = 2 and offsets 0 and 88, so the visible area starts
    // at y = -44.
    scale_ = std::min(w / content_width, h / content_height);
    offset_x_ = (w - content_width * scale_) / 2;
    offset_y_ = (h - content_height * scale_) / 2;
    const Rect after = visible_area();
    const bool changed = before.x != after.x || before.y != after.y ||
                         before.width != after.width || before.height != after.height;
    // Going from 320 x 480 to 640 x 960 doubles the scale but not the visible area, so nothing
    // runs.
    if (changed && on_visible_area_changed)
        on_visible_area_changed();
}

Rect Stage::visible_area() const {
    return {-offset_x_ / scale_, -offset_y_ / scale_, static_cast<float>(window_width_) / scale_,
            static_cast<float>(window_height_) / scale_};
}

Point Stage::to_content(Point p) const {
    return {(p.x - offset_x_) / scale_, (p.y - offset_y_) / scale_};
}

Transform Stage::content_to_window() const {
    return {scale_, 0, 0, scale_, offset_x_, offset_y_};
}

} // namespace platform::display
