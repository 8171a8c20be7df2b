// An app torn down while its runtime goes on: nothing the app or its screens scheduled may
// run afterwards, and no screen can be built from its factories. The sanitizer tree turns any
// callback that reaches the freed app into a failure.

#include "support/screen_names.hpp"
#include "support/harness.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace s = guide::screens;
using platform::input::Key;
using platform::input::KeyPhase;
using platform::input::TouchPhase;
using testing_support::Harness;

constexpr double frame = platform::anim::Clock::frame_ms;

// ASSERT_EQ returns from this helper alone when it fails; the calling test or helper carries on
// with whatever screen is up.
void open_spots_list(Harness& h) {
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 200, params);
    h.advance(1500);
    ASSERT_EQ(h.current(), std::string(s::spots_list));
}

void open_detail(Harness& h) {
    open_spots_list(h);
    // The point is fixed at x 80, y 216, not looked up by name. The check below shows that it
    // opened the detail, so a change of the list's layout has to move this point too.
    h.tap(80, 150 + 66);
    h.advance(600);
    ASSERT_EQ(h.current(), std::string(s::spots_detail));
}

struct Moment {
    // The name generator at the end makes this part of the test's name, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    // Brings a fresh app to the moment and returns without letting the last action settle, so that
    // its work is still pending when the app goes.
    std::function<void(Harness&)> reach;
};

class AppTeardown : public ::testing::TestWithParam<Moment> {};

TEST_P(AppTeardown, NothingScheduledRunsOnceTheAppIsGone) {
    Harness h;
    h.fix(41.1496, -8.6109);
    GetParam().reach(h);
    // Taken before the app is destroyed: everything after that goes through the runtime alone,
    // because h.app() would have nothing to return.
    auto& runtime = h.runtime();
    h.destroy_app();

    // Past the position re-registration (60 s) and the list's distance refresh (30 s).
    for (double t = 0; t < 61000; t += frame)
        runtime.step(frame);
    // Each kind of input the app could have listened to is sent once more, then a step gives
    // anything it deferred a chance to run.
    runtime.touch(TouchPhase::began, {160, 240});
    runtime.touch(TouchPhase::ended, {160, 240});
    runtime.key(Key::back, KeyPhase::down);
    runtime.key(Key::back, KeyPhase::up);
    runtime.key(Key::menu, KeyPhase::up);
    runtime.device().deliver_location({.latitude = 41.15, .longitude = -8.61});
    runtime.step(frame);
    EXPECT_FALSE(runtime.scenes().go_to(std::string(s::spots_list)));
    runtime.step(frame);
}

INSTANTIATE_TEST_SUITE_P(
    AtEveryKindOfPendingWork, AppTeardown,
    ::testing::Values(Moment{"home", [](Harness&) {}},
                      Moment{"list_building",
                             [](Harness& h) {
                                 auto params = std::make_shared<guide::shell::MoveParams>();
                                 params->categ = 1;
                                 h.app().goToScreen(s::spots_list,
                                                    platform::scenes::Effect::cross_fade, 200,
                                                    params);
                                 // Half of the 200 ms cross fade, so the app goes while the move
                                 // is still running.
                                 h.advance(100);
                             }},
                      Moment{"detail_sliding_in",
                             [](Harness& h) {
                                 open_spots_list(h);
                                 h.tap(80, 150 + 66);
                                 // open_detail gives the same tap 600 ms; stopping after 50
                                 // catches the move on its way.
                                 h.advance(50);
                             }},
                      Moment{"detail_swiped_away",
                             [](Harness& h) {
                                 open_detail(h);
                                 h.drag(60, 300, 260, 300, 300);
                                 h.advance(frame);
                             }},
                      Moment{"side_menu_move_pending",
                             [](Harness& h) {
                                 open_detail(h);
                                 h.key(Key::menu);
                                 h.advance(400);
                                 if (const auto row = h.find("menu_row_spots"))
                                     h.tap(*row);
                                 h.advance(100);
                             }},
                      Moment{"alert_up",
                             [](Harness& h) {
                                 open_detail(h);
                                 auto& app = h.app();
                                 // The callback holds the app by reference, so running it after
                                 // destroy_app would reach freed memory, which is what the
                                 // sanitizer tree reports.
                                 app.alerts().show("t", "m", {"OK"}, [&app](std::size_t) {
                                     app.goToScreen(s::home);
                                 });
                                 h.advance(frame);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
