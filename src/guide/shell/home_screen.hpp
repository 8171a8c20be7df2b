#pragma once
// The first screen, "assets.scripts.home": the full-screen background and the home tiles the
// sections describe (the grid of four and the small corner button). The only screen without
// the top bar's buttons.

#include "guide/shell/screen.hpp"

namespace guide::shell {

std::unique_ptr<Screen> make_home_screen(App& app);
/// Registers the home screen under its name.
void register_home(App& app);

/// The picture of a home tile in an interface language: `prefix` + `app_lang` + ".png".
std::string home_tile_picture(std::string_view prefix, std::string_view app_lang);

} // namespace guide::shell
