#pragma once
// The display root and the screen layer, and how the 320 x 480 content area sits in a
// window of any size: scaled uniformly to fit and centred, the margins being part of the
// visible area.

#include "platform/display/group.hpp"

#include <functional>

namespace platform::display {

class Stage {
public:
    static constexpr float content_width = 320;
    static constexpr float content_height = 480;

    Stage(int window_width, int window_height, float status_bar_height);

    /// The top-level group; its children are drawn in order, the last on top.
    [[nodiscard]] Group& root() const { return *root_; }
    [[nodiscard]] const GroupPtr& root_ptr() const { return root_; }
    /// The group that holds every screen; the side menu shifts it sideways.
    [[nodiscard]] Group& screen_layer() const { return *screen_layer_; }
    [[nodiscard]] const GroupPtr& screen_layer_ptr() const { return screen_layer_; }

    void resize(int window_width, int window_height);
    [[nodiscard]] int window_width() const { return window_width_; }
    [[nodiscard]] int window_height() const { return window_height_; }

    /// Window pixels per content point.
    [[nodiscard]] float scale() const { return scale_; }
    /// The whole window in content points: x and y are negative when there are margins.
    [[nodiscard]] Rect visible_area() const;
    [[nodiscard]] float status_bar_height() const { return status_bar_height_; }

    [[nodiscard]] Point to_content(Point window_pixel) const;
    /// The transform from content points to window pixels.
    [[nodiscard]] Transform content_to_window() const;

    Color background{0, 0, 0, 1};
    /// Runs after a resize that changed the visible area (a turned phone, a resized window).
    std::function<void()> on_visible_area_changed;

private:
    GroupPtr root_;
    GroupPtr screen_layer_;
    int window_width_;
    int window_height_;
    float status_bar_height_;
    float scale_ = 1;
    float offset_x_ = 0;
    float offset_y_ = 0;
};

} // namespace platform::display
