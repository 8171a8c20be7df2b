#include "guide/common/section_entry.hpp"

#include "guide/shell/side_menu.hpp"

namespace guide::common {

namespace {

bool lies_under(const platform::display::DisplayObject& object,
                const platform::display::Group& group) {
    for (const auto* at = object.parent(); at != nullptr; at = at->parent())
        if (at == &group)
            return true;
    return false;
}

} // namespace

void show_top_bar_buttons(shell::App& app, platform::display::Group& view, bool brings_group) {
    auto* bar = shell::top_bar_of(app);
    if (bar == nullptr)
        return;
    // Back from a screen that took the buttons without handing them back in a group.
    if (!brings_group && bar->menu_home_btn && !lies_under(*bar->menu_home_btn, view))
        bar->take_into(view);
    bar->show_and_catch();
}

} // namespace guide::common
