#pragma once
// The spot categories screen, "assets.scripts.spots.home": six tiles over the home
// background, each opening the spots list on its category.

#include "guide/shell/screen.hpp"

#include <array>

namespace guide::spots {

/// One tile: the number in its image names and the category it opens.
struct CategoryTile {
    int image_number;
    int category;
};

/// The tiles in reading order: upper row left to right, then the lower row.
inline constexpr std::array<CategoryTile, 6> category_tiles{
    {{4, 1}, {1, 2}, {5, 3}, {2, 4}, {3, 5}, {6, 6}}};

std::unique_ptr<shell::Screen> make_spots_home(shell::App& app);

} // namespace guide::spots
