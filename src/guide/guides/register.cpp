#include "guide/guides/register.hpp"

#include "guide/guides/guide_detail.hpp"
#include "guide/guides/guides_home.hpp"
#include "guide/shell/screen_names.hpp"

namespace guide::guides {

void register_guides(shell::App& app) {
    register_guides(app, std::make_shared<const GuidesData>(
                             GuidesData{.languages = guide_languages(), .guides = guides_list()}));
}

void register_guides(shell::App& app, std::shared_ptr<const GuidesData> data) {
    app.register_screen(shell::screens::guides_home,
                        [data](shell::App& a) { return make_guides_home(a, data); });
    app.register_screen(shell::screens::guides_detail, make_guide_detail);
}

} // namespace guide::guides
