/*
 * Shows one route by filling in the shared plan detail screen. The routes list passes the plan's
 * row as where_info; on_create turns it into a plan, collects the text boxes and hands everything
 * to build. The number of boxes depends on the route: the introduction box is always there, the
 * suggestions box only when there is text for it.
 */
#include "guide/where/where_detail.hpp"

#include "guide/common/plan_detail_screen.hpp"
#include "guide/common/stored_text.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/where/screen_names.hpp"

namespace guide::where {

namespace {

class WhereDetailScreen final : public common::PlanDetailScreen {
public:
    explicit WhereDetailScreen(shell::App& app)
        : PlanDetailScreen(app, screens::where_home) {}

    void on_create(const platform::scenes::SceneParams* params) override {
        const auto plan = take_plan(params_of(params).where_info, "planId");
        // Used twice, as the heading of the introduction box and as the screen's title.
        const auto title = services::ucaseACC(plan.title());
        std::vector<common::PlanTextBox> boxes{{.heading = title,
                                                .heading_size = 12,
                                                .body = common::stored_line_breaks(plan.intro()),
                                                .text_gap = 12,
                                                .name = "intro_box"}};
        // The emptiness test is made on the converted text, the same string that is then moved
        // into the box.
        if (auto description = common::stored_line_breaks(plan.description()); !description.empty())
            boxes.push_back({.heading = services::ucaseACC(app_.tr("My Suggestions")),
                             .body = std::move(description),
                             .name = "suggestions_box"});
        build({.title_bar = {.title = app_.tr("Where"),
                             .icon = "assets/img/where/ico_where_topo.png"},
               .title = title,
               .picture_dir = "assets/img/where/where_imgs/",
               .picture_file = plan.file_name(),
               .boxes = std::move(boxes),
               .list_heading = services::ucaseACC(app_.tr("Our Suggestions"))});
    }
};

} // namespace

void register_where_detail(shell::App& app) {
    app.register_screen(screens::where_detail,
                        [](shell::App& a) { return std::make_unique<WhereDetailScreen>(a); });
}

} // namespace guide::where
