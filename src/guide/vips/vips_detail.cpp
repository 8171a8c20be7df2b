#include "guide/vips/vips_detail.hpp"

#include "guide/common/detail_handover.hpp"
#include "guide/common/plan_detail.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"

namespace guide::vips {

namespace {

class VipsDetailScreen final : public shell::Screen {
public:
    explicit VipsDetailScreen(shell::App& app) : Screen(app) {}

    void on_create(const platform::scenes::SceneParams* params) override {
        const auto& p = params_of(params);
        plan_ = p.vip_info ? p.vip_info : std::make_shared<content::Row>();
        map::map_overlay(app_).create_close_btn();
        const auto& lang = app_.app_lang();
        if (app_.has_db())
            if (const auto id = plan_->integer("id"))
                pois_ = common::plan_pois(app_.db(), *id);

        frame_ = common::build_plan_detail(
            app_, view(),
            {.title_bar = {.title = app_.tr("Vips"), .icon = "assets/img/vips/ico_vips_topo.png"},
             .title = services::ucaseACC(plan_->text("title_" + lang)),
             .picture_dir = "assets/img/vips/vips_imgs/",
             .picture_file = plan_->text("image"),
             .boxes = {{.body = common::plan_text(*plan_, "intro", lang),
                        .text_gap = 12,
                        .name = "intro_box"},
                       // Drawn also when the personality wrote nothing: it holds the heading.
                       {.heading = services::ucaseACC(app_.tr("Calvessa and Me")),
                        .body = common::plan_text(*plan_, "description", lang),
                        .name = "vip_text_box"}},
             .list_heading = services::ucaseACC(app_.tr("My Suggestions")),
             .pois = pois_,
             .lang = lang},
            {.back = guard([this] { common::back_to_plan_list(app_, shell::screens::vips_home); }),
             .open_map = guard([this](const map::MapTarget& target) {
                 map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended,
                                                             target);
             }),
             .open_poi = guard([this](std::size_t index) { open_poi(index); }),
             .later =
                 guard([this](double ms, std::function<void()> fn) { after(ms, std::move(fn)); })});
    }

    void on_will_show(const platform::scenes::SceneParams*) override {
        app_.wait_for_transition = true;
    }

    void on_did_show(const platform::scenes::SceneParams* params) override {
        if (const auto& group = params_of(params).top_bar_group)
            view().insert(group);
        app_.wait_for_transition = false;
    }

private:
    void open_poi(std::size_t index) { common::open_plan_poi(app_, frame_, pois_, index); }

    std::shared_ptr<content::Row> plan_;
    content::RowList pois_;
    common::PlanDetailFrame frame_;
};

} // namespace

void register_vips_detail(shell::App& app) {
    app.register_screen(shell::screens::vips_detail,
                        [](shell::App& a) { return std::make_unique<VipsDetailScreen>(a); });
}

} // namespace guide::vips
