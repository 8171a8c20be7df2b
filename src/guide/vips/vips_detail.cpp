/*
 * Shows one personality's plan by filling in the shared plan detail screen. The list screen puts
 * the plan's row in vip_info of the move parameters; on_create turns it into a plan and hands
 * build the title bar, picture, two text boxes and list heading.
 */
#include "guide/vips/vips_detail.hpp"

#include "guide/common/plan_detail_screen.hpp"
#include "guide/common/stored_text.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/vips/screen_names.hpp"

namespace guide::vips {

namespace {

class VipsDetailScreen final : public common::PlanDetailScreen {
public:
    explicit VipsDetailScreen(shell::App& app) : PlanDetailScreen(app, screens::vips_home) {}

    void on_create(const platform::scenes::SceneParams* params) override {
        // The plan is taken before build, as the plan texts and the picture name below are read
        // from it.
        const auto plan = take_plan(params_of(params).vip_info, "id");
        build({.title_bar = {.title = app_.tr("Vips"), .icon = "assets/img/vips/ico_vips_topo.png"},
               .title = services::ucaseACC(plan.title()),
               .picture_dir = "assets/img/vips/vips_imgs/",
               .picture_file = plan.image(),
               .boxes = {{.body = common::stored_line_breaks(plan.intro()),
                          .text_gap = 12,
                          .name = "intro_box"},
                         // Drawn also when the personality wrote nothing: it holds the heading.
                         {.heading = services::ucaseACC(app_.tr("Calvessa and Me")),
                          .body = common::stored_line_breaks(plan.description()),
                          .name = "vip_text_box"}},
               .list_heading = services::ucaseACC(app_.tr("My Suggestions"))});
    }
};

} // namespace

// The factory uses the App it is passed and captures nothing, so it does not depend on this call's
// app reference.
void register_vips_detail(shell::App& app) {
    app.register_screen(screens::vips_detail,
                        [](shell::App& a) { return std::make_unique<VipsDetailScreen>(a); });
}

} // namespace guide::vips
