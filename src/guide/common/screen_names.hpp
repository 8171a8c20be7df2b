#pragma once
// The screens that more than one section moves to: the spot detail's three variants (opened
// from the spots list and the plans, from the favourites, from the search; the spots section
// registers them) and the search screen the search variant goes back to.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view spots_detail = "assets.scripts.spots.spot_detail";
inline constexpr std::string_view favorites_detail = "assets.scripts.favorites.spot_detail";
inline constexpr std::string_view search_detail = "assets.scripts.search.spot_detail";
inline constexpr std::string_view search_home = "assets.scripts.search.home";

} // namespace guide::screens
