#pragma once
// Convex polygons in target pixels cut to rectangles, for the painter that hands SDL's
// software rasteriser only what lies where it can show.

#include "platform/display/geometry.hpp"

#include <SDL_rect.h>
#include <vector>

namespace platform::render {

/// A convex polygon in target pixels.
using Cut = std::vector<SDL_FPoint>;

/// Leaves in `polygon` what of it lies within `area`: a convex polygon in the same winding,
/// empty when nothing does. `spare` is room to work in. Two polygons that share an edge are
/// cut at the very same points along it, so no crack opens between them.
void cut_to_rect(Cut& polygon, const display::Rect& area, Cut& spare);
/// The same, for a polygon given and returned.
[[nodiscard]] Cut cut_to_rect(Cut polygon, const display::Rect& area);

[[nodiscard]] display::Rect bounds_of(const Cut& polygon);
[[nodiscard]] float area_of(const Cut& polygon);

} // namespace platform::render
