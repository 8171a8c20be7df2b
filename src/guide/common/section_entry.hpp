#pragma once
// What a section's list screen does before it enters: it takes the top bar's shared home and
// search buttons back into its content when they are elsewhere and no title bar group brings
// them, and shows them with their touch areas catching.

#include "guide/shell/app.hpp"
#include "platform/display/group.hpp"

namespace guide::common {

/// `brings_group`: the move hands a `top_bar_group`, which holds the buttons.
void show_top_bar_buttons(shell::App& app, platform::display::Group& view, bool brings_group);

} // namespace guide::common
