#pragma once
// The black cover a list lies under while it is built or rebuilt: an opaque shade over an area
// of the screen, which takes no touches itself, with a spinner at its centre.

#include "platform/display/geometry.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/spinner.hpp"

#include <memory>
#include <string>

namespace guide::common {

struct Cover {
    platform::display::GroupPtr group;
    /// Not turning yet: the list starts it while the cover shows and stops it when it goes.
    std::shared_ptr<platform::widgets::Spinner> spinner;
};

/// The cover over `area` (in the coordinates of the view it goes into), named `name`.
Cover make_cover(platform::Runtime& runtime, platform::display::Rect area, std::string name);

} // namespace guide::common
