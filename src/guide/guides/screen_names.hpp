#pragma once
// The tourist guides section's screens.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view guides_home = "assets.scripts.guides.home";
inline constexpr std::string_view guides_detail = "assets.scripts.guides.guide_detail";

} // namespace guide::screens
