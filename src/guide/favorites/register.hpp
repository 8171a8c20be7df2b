#pragma once
// The favourites section: the list of the POIs the user has marked. Its detail screen is the
// spot detail's favourites variant, which the spots section registers.

#include "guide/shell/app.hpp"

namespace guide::favorites {

/// Registers the section's screens with the app.
void register_favorites(shell::App& app);

} // namespace guide::favorites
