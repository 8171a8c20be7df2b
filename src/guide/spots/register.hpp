#pragma once
// The spots section: the categories, the list, and the spot detail in its three variants
// (opened from the spots list and the plans, from the favourites, from the search).

#include "guide/shell/app.hpp"

namespace guide::spots {

/// Registers the section's screens with the app.
void register_spots(shell::App& app);

} // namespace guide::spots
