#pragma once
// The names of the app's screens.

#include <string_view>

namespace guide::shell::screens {

inline constexpr std::string_view home = "assets.scripts.home";
inline constexpr std::string_view spots_home = "assets.scripts.spots.home";
inline constexpr std::string_view spots_list = "assets.scripts.spots.spots_list";
inline constexpr std::string_view spots_detail = "assets.scripts.spots.spot_detail";
inline constexpr std::string_view favorites_home = "assets.scripts.favorites.home";
inline constexpr std::string_view favorites_detail = "assets.scripts.favorites.spot_detail";
inline constexpr std::string_view search_home = "assets.scripts.search.home";
inline constexpr std::string_view search_detail = "assets.scripts.search.spot_detail";
inline constexpr std::string_view where_home = "assets.scripts.where.home";
inline constexpr std::string_view where_detail = "assets.scripts.where.where_detail";
inline constexpr std::string_view vips_home = "assets.scripts.vips.home";
inline constexpr std::string_view vips_detail = "assets.scripts.vips.vips_detail";
inline constexpr std::string_view guides_home = "assets.scripts.guides.home";
inline constexpr std::string_view guides_detail = "assets.scripts.guides.guide_detail";

/// The side menu's section keys, in menu order; also what makes a screen a section root.
inline constexpr std::string_view menu_items_go_to[] = {"spots", "where", "vips", "guides",
                                                        "favorites"};

} // namespace guide::shell::screens
