#include "guide/vips/vips_detail.hpp"

#include "guide/common/plan_detail_screen.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/vips/screen_names.hpp"

namespace guide::vips {

namespace {

class VipsDetailScreen final : public common::PlanDetailScreen {
public:
    explicit VipsDetailScreen(shell::App& app) : PlanDetailScreen(app, screens::vips_home) {}

    void on_create(const platform::scenes::SceneParams* params) override {
        const auto& plan = take_plan(params_of(params).vip_info, "id");
        const auto& lang = app_.app_lang();
        build({.title_bar = {.title = app_.tr("Vips"), .icon = "assets/img/vips/ico_vips_topo.png"},
               .title = services::ucaseACC(plan.text("title_" + lang)),
               .picture_dir = "assets/img/vips/vips_imgs/",
               .picture_file = plan.text("image"),
               .boxes = {{.body = common::plan_text(plan, "intro", lang),
                          .text_gap = 12,
                          .name = "intro_box"},
                         // Drawn also when the personality wrote nothing: it holds the heading.
                         {.heading = services::ucaseACC(app_.tr("Calvessa and Me")),
                          .body = common::plan_text(plan, "description", lang),
                          .name = "vip_text_box"}},
               .list_heading = services::ucaseACC(app_.tr("My Suggestions")),
               .lang = lang});
    }
};

} // namespace

void register_vips_detail(shell::App& app) {
    app.register_screen(screens::vips_detail,
                        [](shell::App& a) { return std::make_unique<VipsDetailScreen>(a); });
}

} // namespace guide::vips
