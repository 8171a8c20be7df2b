#pragma once
// Rectangles and texts placed by their top-left corner, as the detail screens lay out their
// boxes from the top down.

#include "platform/display/assets.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

#include <memory>

namespace guide::common {

/// A rectangle placed by its top-left corner.
[[nodiscard]] std::shared_ptr<platform::display::RectShape>
rect_at(float left, float top, float width, float height, platform::display::Color fill);

/// A text placed by its top-left corner.
[[nodiscard]] platform::display::TextPtr text_at(platform::display::Assets& assets, float left,
                                                 float top, platform::display::TextOptions options);

} // namespace guide::common
