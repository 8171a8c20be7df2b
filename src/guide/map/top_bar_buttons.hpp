#pragma once
// The top bar's shared home and search buttons with their touch areas, shown or hidden as
// one: the screens that have no title bar and the map overlay hide them.

#include "guide/shell/app.hpp"

namespace guide::map {

/// Shows the four objects (`menu_home_btn`, `menu_home_touch_handler`, `search_btn`,
/// `search_touch_handler`) and lets the touch areas catch touches, or hides all four and
/// stops them from catching any. Objects not made (yet) are skipped.
void show_top_bar_buttons(shell::App& app, bool shown);

} // namespace guide::map
