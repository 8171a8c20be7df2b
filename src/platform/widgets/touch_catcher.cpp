/*
 * Builds a transparent rectangle whose touch and tap handlers wrap the caller's, run them when set
 * and return true either way, which is what keeps the input from going further.
 */
#include "platform/widgets/touch_catcher.hpp"

#include "platform/input/events.hpp"

namespace platform::widgets {

std::shared_ptr<display::RectShape> touch_catcher(TouchCatcherOptions options) {
    auto area = display::RectShape::create(options.width, options.height, {0, 0, 0, 0});
    area->visible = false;
    area->hit_testable = true;
    area->on_touch = [on_touch = std::move(options.on_touch)](const input::TouchEvent& event) {
        if (on_touch)
            on_touch(event);
        return true;
    };
    area->on_tap = [on_tap = std::move(options.on_tap)](const input::TapEvent&) {
        if (on_tap)
            on_tap();
        return true;
    };
    return area;
}

} // namespace platform::widgets
