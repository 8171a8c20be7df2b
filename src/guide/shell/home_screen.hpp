#pragma once
// The first screen, "assets.scripts.home".

#include "guide/shell/screen.hpp"

namespace guide::shell {

std::unique_ptr<Screen> make_home_screen(App& app);

} // namespace guide::shell
