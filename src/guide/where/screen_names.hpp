#pragma once
// The routes section's screens.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view where_home = "assets.scripts.where.home";
inline constexpr std::string_view where_detail = "assets.scripts.where.where_detail";

} // namespace guide::screens
