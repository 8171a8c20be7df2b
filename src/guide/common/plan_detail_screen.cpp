/*
 * Joins a plan's POIs to the shared detail frame and controls the ways back. A derived screen
 * calls take_plan before build, because build draws the POIs that take_plan stored. The back
 * control and the swipe share one flag, so only the first of them acts until the screen is about
 * to show again.
 */
#include "guide/common/plan_detail_screen.hpp"

#include "guide/map/map_overlay.hpp"

#include <utility>

namespace guide::common {

namespace {
constexpr double kSwipeFadeMs = 200;
}

PlanDetailScreen::PlanDetailScreen(shell::App& app, std::string_view list_screen)
    : Screen(app), list_screen_(list_screen) {}

content::Plan PlanDetailScreen::take_plan(std::shared_ptr<content::Row> handed,
                                          std::string_view id_column) {
    const content::Plan plan(handed ? std::move(handed) : std::make_shared<content::Row>(),
                             app_.app_lang());
    map::map_overlay(app_).create_close_btn();
    // A plan without an id reads nothing and leaves pois_ as it was, which is empty on a first
    // call.
    if (const auto id = plan.row()->integer(id_column))
        pois_ = plan_pois(app_.content(), *id);
    return plan;
}

void PlanDetailScreen::build(PlanDetailLook look) {
    // Replaces any POIs the look brought, so that row i on the screen is pois_[i] when a tap
    // reports i.
    look.pois = pois_;
    frame_ = build_plan_detail(
        app_, view(), look,
        {.back = guard([this] {
             if (!std::exchange(leaving_, true))
                 back_to_plan_list(app_, list_screen_);
         }),
         // As on the other details: the screen fades out, then slides back.
         .swipe_back = guard([this] {
             if (std::exchange(leaving_, true))
                 return;
             // The bar group was inserted into this view when the screen showed, so it has to move
             // out before the fade or it would fade along.
             hold_top_bar_still(app_);
             tween(view_ptr(), {.alpha = 0.0f}, {.time = kSwipeFadeMs, .on_complete = [this] {
                                                     back_to_plan_list(app_, list_screen_);
                                                 }});
         }),
         .open_map = guard([this](const map::MapTarget& target) {
             map::map_overlay(app_).toggle_close_map_btn(platform::input::TouchPhase::ended,
                                                         target);
         }),
         .open_poi =
             guard([this](std::size_t index) { open_plan_poi(app_, frame_, pois_, index); }),
         .later =
             guard([this](double ms, std::function<void()> fn) { after(ms, std::move(fn)); })});
}

void PlanDetailScreen::on_will_show(const platform::scenes::SceneParams*) {
    // A screen that is shown again must accept a way back again.
    leaving_ = false;
}

void PlanDetailScreen::on_did_show(const platform::scenes::SceneParams* params) {
    if (const auto& group = params_of(params).top_bar_group)
        view().insert(group);
}

} // namespace guide::common
