#pragma once
// The app's one clock. Time moves only when someone advances it: real time in a window,
// exact steps in tests. Timers fire and tweens step when it advances.

#include "platform/anim/timers.hpp"
#include "platform/anim/tweens.hpp"

namespace platform::anim {

class Clock {
public:
    static constexpr double frame_ms = 1000.0 / 30.0;
    /// Frames of 1000/30 ms do not add up exactly in floating point; times closer than this
    /// count as equal, so that six frames reach a 200 ms mark.
    static constexpr double epsilon_ms = 1e-6;

    [[nodiscard]] double now() const { return now_ms_; }

    /// Moves time on by `dt_ms`, then fires the timers due and steps the tweens. Returns
    /// whether anything ran (a timer fired or a tween stepped), so the frame must be drawn.
    bool advance(double dt_ms);
    /// Milliseconds until a timer falls due or a tween starts (0 while a tween runs), or
    /// nothing when neither is pending: the app can sleep that long.
    [[nodiscard]] std::optional<double> idle_for() const;

    TimerId after(double delay_ms, Timers::Callback callback, int iterations = 1) {
        return timers.start(now_ms_, delay_ms, std::move(callback), iterations);
    }
    TweenId tween_to(const std::shared_ptr<display::DisplayObject>& target, TweenProps to,
                     TweenOptions options) {
        return tweens.to(now_ms_, target, to, std::move(options));
    }
    TweenId tween_value(float from, float to, TweenOptions options,
                        std::function<void(float)> on_step) {
        return tweens.value(now_ms_, from, to, std::move(options), std::move(on_step));
    }

    Timers timers;
    Tweens tweens;

private:
    double now_ms_ = 0;
};

} // namespace platform::anim
