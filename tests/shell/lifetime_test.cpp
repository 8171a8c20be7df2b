// The lifetime on its own: while its owner lives, everything it made runs; once the owner
// goes, pending timers are cancelled, tween callbacks stop (the tween of a shared object
// plays on) and guarded handlers do nothing.

#include "guide/shell/lifetime.hpp"
#include "platform/display/shapes.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace {

using guide::shell::Lifetime;

TEST(Lifetime, WhileTheOwnerLivesEverythingRunsAndOnceItGoesNothingCallsBack) {
    platform::anim::Clock clock;
    const auto shared_object = platform::display::RectShape::create(10, 10, {1, 1, 1, 1});
    int fired = 0, ticks = 0, completed = 0, steps = 0;
    std::optional<Lifetime> lifetime(std::in_place, clock);

    lifetime->after(100, [&] { ++fired; });
    lifetime->every(50, [&](const auto&) { ++ticks; });
    lifetime->tween(shared_object, {.x = 100}, {.time = 400, .on_complete = [&] { ++completed; }});
    lifetime->tween_value(0, 1, {.time = 400}, [&](float) { ++steps; });
    const auto cancelled = lifetime->after(120, [&] { fired += 100; });
    lifetime->cancel(cancelled);
    auto handler = lifetime->guard([&](int touches) { return touches > 0; });
    auto action = lifetime->guard([&] { ++fired; });

    clock.advance(150);
    EXPECT_EQ(fired, 1) << "the cancelled timer did not fire";
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(handler(1));
    action();
    EXPECT_EQ(fired, 2);

    const int steps_before = steps;
    lifetime.reset();
    clock.advance(1000);
    EXPECT_EQ(ticks, 3) << "the repeating timer was cancelled";
    EXPECT_EQ(steps, steps_before) << "a number tween's steps stop";
    EXPECT_EQ(completed, 0) << "a shared object's tween ends without calling back";
    EXPECT_FLOAT_EQ(shared_object->x, 100) << "but the object still arrives";
    EXPECT_FALSE(handler(1)) << "a guarded touch handler passes the touch on";
    action();
    EXPECT_EQ(fired, 2);
}

} // namespace
