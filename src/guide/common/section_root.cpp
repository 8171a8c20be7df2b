#include "guide/common/section_root.hpp"

#include "guide/shell/side_menu.hpp"

namespace guide::common {

void SectionRoot::on_will_show(const platform::scenes::SceneParams* params) {
    entry_hold_ = app_.hold_input();
    if (auto* bar = shell::top_bar_of(app_)) {
        // Back from a screen that took the buttons without handing them back in a group.
        const bool brings_group = static_cast<bool>(params_of(params).top_bar_group);
        if (!brings_group && bar->menu_home_btn && !bar->menu_home_btn->lies_under(view()))
            bar->take_into(view());
        bar->show_and_catch();
    }
    entering(params_of(params));
}

void SectionRoot::on_did_show(const platform::scenes::SceneParams* params) {
    const auto& p = params_of(params);
    entered(p);
    if (p.top_bar_group)
        view().insert(p.top_bar_group);
    entry_hold_.release();
}

} // namespace guide::common
