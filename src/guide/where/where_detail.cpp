#include "guide/where/where_detail.hpp"

#include "guide/common/detail_handover.hpp"
#include "guide/common/plan_detail.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"

namespace guide::where {

namespace {

class WhereDetailScreen final : public shell::Screen {
public:
    explicit WhereDetailScreen(shell::App& app) : Screen(app) {}

    void on_create(const platform::scenes::SceneParams* params) override {
        const auto& p = params_of(params);
        plan_ = p.where_info ? p.where_info : std::make_shared<content::Row>();
        map::map_overlay(app_).create_close_btn();
        const auto& lang = app_.app_lang();
        if (app_.has_db())
            if (const auto id = plan_->integer("planId"))
                pois_ = common::plan_pois(app_.db(), *id);

        const auto title = services::ucaseACC(plan_->text("title_" + lang));
        std::vector<common::PlanTextBox> boxes{{.heading = title,
                                                .heading_size = 12,
                                                .body = common::plan_text(*plan_, "intro", lang),
                                                .text_gap = 12,
                                                .name = "intro_box"}};
        if (auto description = common::plan_text(*plan_, "description", lang); !description.empty())
            boxes.push_back({.heading = services::ucaseACC(app_.tr("My Suggestions")),
                             .body = std::move(description),
                             .name = "suggestions_box"});
        frame_ = common::build_plan_detail(
            app_, view(),
            {.title_bar = {.title = app_.tr("Where"),
                           .icon = "assets/img/where/ico_where_topo.png"},
             .title = title,
             .picture_dir = "assets/img/where/where_imgs/",
             .picture_file = plan_->text("file_name"),
             .boxes = std::move(boxes),
             .list_heading = services::ucaseACC(app_.tr("Our Suggestions")),
             .pois = pois_,
             .lang = lang},
            {.back = guard([this] { common::back_to_plan_list(app_, shell::screens::where_home); }),
             .open_map = guard([this](const map::MapTarget& target) {
                 map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended,
                                                             target);
             }),
             .open_poi = guard([this](std::size_t index) { open_poi(index); }),
             .later =
                 guard([this](double ms, std::function<void()> fn) { after(ms, std::move(fn)); })});
    }

    void on_did_show(const platform::scenes::SceneParams* params) override {
        if (const auto& group = params_of(params).top_bar_group)
            view().insert(group);
    }

private:
    void open_poi(std::size_t index) { common::open_plan_poi(app_, frame_, pois_, index); }

    std::shared_ptr<content::Row> plan_;
    content::RowList pois_;
    common::PlanDetailFrame frame_;
};

} // namespace

void register_where_detail(shell::App& app) {
    app.register_screen(shell::screens::where_detail,
                        [](shell::App& a) { return std::make_unique<WhereDetailScreen>(a); });
}

} // namespace guide::where
