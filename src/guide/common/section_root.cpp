#include "guide/common/section_root.hpp"

namespace guide::common {

void SectionRoot::on_will_show(const platform::scenes::SceneParams* params) {
    // The app has shown the top bar's buttons for this screen (`shows_top_bar`).
    entry_hold_ = app_.hold_input();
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
