#include "guide/common/section_entry.hpp"

#include "guide/shell/side_menu.hpp"

namespace guide::common {

void show_top_bar_buttons(shell::App& app, platform::display::Group& view, bool brings_group) {
    auto* bar = shell::top_bar_of(app);
    if (bar == nullptr)
        return;
    // Back from a screen that took the buttons without handing them back in a group.
    if (!brings_group && bar->menu_home_btn && !bar->menu_home_btn->lies_under(view))
        bar->take_into(view);
    bar->show_and_catch();
}

} // namespace guide::common
