#pragma once
// The name of the shell's own screen. Each section names its screens in its own
// `screen_names.hpp`; a name two sections use lies in `common/screen_names.hpp`.

#include <string_view>

namespace guide::screens {

inline constexpr std::string_view home = "assets.scripts.home";

} // namespace guide::screens
