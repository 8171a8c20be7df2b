/*
 * Steps a hand-driven clock and checks when timers fire and where tweens put their values. Each
 * test makes its own Clock, registers callbacks or tweens on it, then moves time on with advance,
 * directly or through frames, and compares what the callbacks recorded or what the shape's fields
 * hold. The numbers of frames are picked against the delays and durations, so the expected values
 * depend on the frame length.
 */
#include "platform/anim/clock.hpp"
#include "platform/display/shapes.hpp"

#include <gtest/gtest.h>

namespace {

using platform::anim::Clock;
using platform::anim::Easing;

// The sums below count on a thirtieth of a second: 3 frames make 100 ms, 30 make 1000 ms.
constexpr double frame = Clock::frame_ms;

void frames(Clock& clock, int n) {
    for (int i = 0; i < n; ++i)
        clock.advance(frame);
}

TEST(Timers, FireOnceNTimesOrWithoutEndAndKeepTheirRhythm) {
    Clock clock;
    std::vector<std::string> fired;
    clock.after(100, [&](const auto&) { fired.push_back("once"); });
    clock.after(
        50, [&](const auto& e) { fired.push_back("thrice#" + std::to_string(e.count)); }, 3);
    int endless = 0;
    clock.after(
        40, [&](const auto&) { ++endless; }, 0);
    frames(clock, 30); // 1000 ms
    // Frames end near 67, 100 and 167 ms, where the 50 ms timer's three firings show. At 100 ms
    // both timers are due, and the one registered first runs first.
    EXPECT_EQ(fired, (std::vector<std::string>{"thrice#1", "once", "thrice#2", "thrice#3"}));
    // 40 ms period over 1000 ms: 25 firings, none lost to frames of 33 ms.
    EXPECT_EQ(endless, 25);
}

TEST(Timers, ACallbackMayCancelItselfOrTheNextAndAdditionsWaitForTheNextPass) {
    Clock clock;
    std::vector<std::string> fired;
    platform::anim::TimerId second = 0;
    platform::anim::TimerId self = 0;
    // Captured by reference, since the id is assigned only after the callback has been built.
    self = clock.after(
        10,
        [&](const auto&) {
            fired.push_back("self");
            clock.timers.cancel(self);
            clock.timers.cancel(second);
            clock.after(0, [&](const auto&) { fired.push_back("added"); });
        },
        0);
    second = clock.after(10, [&](const auto&) { fired.push_back("second"); });
    // Both timers are due in this pass, but the first cancels the second before its turn.
    clock.advance(frame);
    EXPECT_EQ(fired, std::vector<std::string>{"self"});
    clock.advance(frame);
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "added"}));
    EXPECT_EQ(clock.timers.count(), 0u);
}

TEST(Tweens, MoveLinearlyAndLandExactlyOnTheEndWithOneEndCallback) {
    Clock clock;
    auto rect = platform::display::RectShape::create(10, 10);
    int ends = 0;
    clock.tween_to(rect, {.x = 200.0f, .alpha = 0.0f},
                   {.time = 200, .on_complete = [&] { ++ends; }});
    // Halfway through 200 ms: x from 0 to 200 is at 100, alpha from 1 to 0 at 0.5.
    frames(clock, 3);
    EXPECT_NEAR(rect->x, 100, 1e-3);
    EXPECT_NEAR(rect->alpha, 0.5, 1e-3);
    clock.advance(500); // one long step overshoots the end
    EXPECT_EQ(rect->x, 200);
    EXPECT_EQ(rect->alpha, 0);
    // Further frames would show a second end callback.
    frames(clock, 3);
    EXPECT_EQ(ends, 1);
}

TEST(Tweens, ADelayedTweenWaitsThenStartsFromTheValueAtThatMoment) {
    Clock clock;
    auto rect = platform::display::RectShape::create(10, 10);
    bool started = false;
    clock.tween_to(rect, {.x = 100.0f},
                   {.time = 100, .delay = 100, .on_start = [&] { started = true; }});
    frames(clock, 2);
    rect->x = 50; // moved by someone else before the delay ends: the tween starts from here
    EXPECT_FALSE(started);
    frames(clock, 1); // crosses 100 ms
    EXPECT_TRUE(started);
    EXPECT_NEAR(rect->x, 50, 1e-3);
    frames(clock, 3);
    EXPECT_NEAR(rect->x, 100, 1e-3);
}

TEST(Tweens, EaseCancelAndOutliveTheirTarget) {
    Clock clock;
    float value = -1;
    const auto id = clock.tween_value(0, 1, {.time = 1000, .easing = Easing::in_out_expo},
                                      [&](float v) { value = v; });
    // A tenth of the way, where a linear tween would give 0.1 and this easing about 0.002.
    frames(clock, 3);
    EXPECT_LT(value, 0.01f); // in-out exponential barely moves at first
    clock.tweens.cancel(id);
    const float frozen = value;
    frames(clock, 30);
    EXPECT_EQ(value, frozen);

    int ends = 0;
    {
        auto rect = platform::display::RectShape::create(10, 10);
        clock.tween_to(rect, {.x = 10.0f}, {.time = 100, .on_complete = [&] { ++ends; }});
    }
    frames(clock, 4); // the object is gone: the tween still ends
    EXPECT_EQ(ends, 1);
}

} // namespace
