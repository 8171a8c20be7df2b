#pragma once
// The favourites list, "assets.scripts.favorites.home": the POIs the user has marked, each
// row with its photo, name, distance, map button and a favourite button that takes the POI off
// the list; a row opens the favourites variant of the spot detail.

#include "guide/shell/app.hpp"

namespace guide::favorites {

/// Registers the screen with the app.
void register_favourites_list(shell::App& app);

} // namespace guide::favorites
