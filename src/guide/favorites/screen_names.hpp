#pragma once
// The favourites section's own screen: the list.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view favorites_home = "assets.scripts.favorites.home";

} // namespace guide::screens
