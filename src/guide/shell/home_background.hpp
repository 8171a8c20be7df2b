#pragma once
// The home screen's background picture: larger than the 320 x 480 content, so that it fills
// the visible area of the tallest and the widest device profiles too (android-tall shows about
// 320 x 694 points, the tablet 360 x 480), centred on the content.

#include "platform/display/stage.hpp"

namespace guide::shell {

inline constexpr const char* home_background_picture = "assets/img/bg_fade.png";
inline constexpr float home_background_width = 360;
inline constexpr float home_background_height = 700;
inline constexpr float home_background_x = platform::display::Stage::content_width / 2;
inline constexpr float home_background_y = platform::display::Stage::content_height / 2;

} // namespace guide::shell
