// A still screen draws nothing: frames are drawn only while what they show changes, and the
// loop may sleep until the next timer. Each case runs the frame function as the window loop
// does, over exact time.

#include "platform/display/shapes.hpp"
#include "platform/widgets/spinner.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::Harness;

constexpr double frame = platform::anim::Clock::frame_ms;
constexpr double ten_seconds = 10000;

// Lets moves, fades and spinners end, so what follows sees the screen at rest.
void settle(Harness& h) {
    h.frames_drawn_over(3000);
}

struct Visit {
    const char* screen;
    std::function<void(Harness&)> go;
};

TEST(Idle, EveryScreenAtRestDrawsNoFrameForTenSeconds) {
    const Visit visits[] = {
        {"home", [](Harness&) {}},
        {"spot categories", [](Harness& h) { h.tap(*h.find("tile_spots")); }},
        {"suggested routes", [](Harness& h) { h.tap(*h.find("tile_where")); }},
        {"personalities", [](Harness& h) { h.tap(*h.find("tile_vips")); }},
        {"tourist guides", [](Harness& h) { h.tap(*h.find("tile_guides")); }},
        {"favourites", [](Harness& h) { h.tap(*h.find("btn_fav_home")); }},
        {"spots list",
         [](Harness& h) {
             h.tap(*h.find("tile_spots"));
             settle(h);
             h.tap(*h.find("spots_cat1"));
         }},
        {"spot detail",
         [](Harness& h) {
             h.tap(*h.find("tile_spots"));
             settle(h);
             h.tap(*h.find("spots_cat1"));
             settle(h);
             h.tap(*h.find_all("tap_row").at(0));
         }},
        {"side menu over the spots list",
         [](Harness& h) {
             h.tap(*h.find("tile_spots"));
             settle(h);
             h.tap(*h.find("spots_cat1"));
             settle(h);
             h.key(platform::input::Key::menu);
         }},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.screen);
        Harness h;
        visit.go(h);
        settle(h);
        EXPECT_EQ(h.frames_drawn_over(ten_seconds), 0);
        // Nothing falls due soon, so the loop sleeps for long stretches.
        const auto idle = h.runtime().idle_for();
        EXPECT_TRUE(!idle || *idle > 1000) << *idle;
    }
}

TEST(Idle, PositionFixesThatChangeNothingShownDrawNothing) {
    Harness h;
    settle(h);
    int drawn = 0;
    for (int second = 0; second < 10; ++second) {
        h.fix(37.9885 + second * 1e-4, -20.0015);
        drawn += h.frames_drawn_over(1000);
    }
    EXPECT_EQ(drawn, 0);
}

TEST(Idle, InputThatChangesTheScreenDrawsItAtOnce) {
    Harness h;
    settle(h);
    h.tap(*h.find("tile_spots")); // the home screen zooms out
    EXPECT_EQ(h.frames_drawn_over(frame), 1);
    settle(h);
    EXPECT_EQ(h.frames_drawn_over(ten_seconds), 0);
}

TEST(Idle, MotionIsDrawnEveryFrameItRuns) {
    Harness h;
    settle(h);
    auto& runtime = h.runtime();
    auto box = platform::display::RectShape::create(20, 20);
    runtime.stage().root().insert(box);
    runtime.clock().tween_to(box, {.x = 200}, {.time = 500});
    EXPECT_EQ(h.frames_drawn_over(500), 15);
    EXPECT_EQ(h.frames_drawn_over(1000), 0);

    auto spinner = platform::widgets::Spinner::create(runtime);
    runtime.stage().root().insert(spinner);
    spinner->start();
    runtime.request_redraw(); // changed outside input and the clock, so it says so
    EXPECT_EQ(runtime.idle_for().value_or(ten_seconds), 0);
    // The frame that shows it, then a turn twelve times a second, on frame boundaries; the
    // loop sleeps until the next turn.
    EXPECT_EQ(h.frames_drawn_over(1000), 1 + 12);
    EXPECT_LE(runtime.idle_for().value_or(ten_seconds), platform::widgets::Spinner::step_ms + 1e-6);
    spinner->stop();
    h.frames_drawn_over(frame);
    EXPECT_EQ(h.frames_drawn_over(ten_seconds), 0);
}

} // namespace
