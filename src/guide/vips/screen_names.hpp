#pragma once
// The personalities section's screens.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view vips_home = "assets.scripts.vips.home";
inline constexpr std::string_view vips_detail = "assets.scripts.vips.vips_detail";

} // namespace guide::screens
