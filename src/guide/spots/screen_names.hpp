#pragma once
// The spots section's own screens: the categories and the list.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view spots_home = "assets.scripts.spots.home";
inline constexpr std::string_view spots_list = "assets.scripts.spots.spots_list";

} // namespace guide::screens
