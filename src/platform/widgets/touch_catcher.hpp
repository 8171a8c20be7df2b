#pragma once
// An invisible area that takes the touches over a region: it is hit-testable though not drawn,
// swallows every touch and tap that reaches it, and hands them to its handlers. The pieces
// that widen a small control's target, block what lies beneath, or close a panel on a tap
// outside it are all one of these.

#include "platform/display/shapes.hpp"

#include <functional>
#include <memory>

namespace platform::widgets {

struct TouchCatcherOptions {
    float width = 0;
    float height = 0;
    /// Every phase of a touch; the catcher swallows the touch whatever this does.
    std::function<void(const input::TouchEvent&)> on_touch;
    /// A tap on the area.
    std::function<void()> on_tap;
};

/// Makes the catcher, centred on (0, 0) like every display object.
std::shared_ptr<display::RectShape> touch_catcher(TouchCatcherOptions options);

} // namespace platform::widgets
