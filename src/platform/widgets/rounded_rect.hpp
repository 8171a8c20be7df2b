#pragma once
// A filled rectangle with rounded corners and an optional outline, drawn as a polygon.

#include "platform/display/shapes.hpp"

#include <optional>

namespace platform::widgets {

std::shared_ptr<display::CustomShape>
make_rounded_rect(float width, float height, float radius, display::Color fill,
                  std::optional<display::Color> outline = std::nullopt);

} // namespace platform::widgets
