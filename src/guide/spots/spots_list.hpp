#pragma once
// The spots list, "assets.scripts.spots.spots_list": the POIs of one main category, with the
// category tabs, the curiosities and near-by toggles, the subcategory filter panel, the
// banner strip, and rows that open the spot detail and the map.

#include "guide/shell/app.hpp"

#include <memory>

namespace guide::spots {

/// Registers the screen with the app.
void register_spots_list(shell::App& app);

} // namespace guide::spots
