#pragma once
// Tweens of a display object's x, y, alpha, rotation and scale, and of a plain number with a
// per-step callback. A delayed tween changes nothing until its delay is over; on the frame
// that crosses it, it takes its start values, runs its start callback and applies its value
// for that frame. A tween stepped past its end lands exactly on its end values and runs its
// end callback once. A tween whose object is gone runs on and ends without touching it.

#include "platform/anim/easing.hpp"
#include "platform/anim/safe_list.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace platform::display {
class DisplayObject;
}

namespace platform::anim {

using TweenId = std::uint64_t;

struct TweenProps {
    std::optional<float> x, y, alpha, rotation, x_scale, y_scale;
};

struct TweenOptions {
    double time = 500;
    double delay = 0;
    Easing easing = Easing::linear;
    std::function<void()> on_start;
    std::function<void()> on_complete;
};

class Tweens {
public:
    /// Moves the given properties of `target` from their values when the tween starts to
    /// `to`.
    TweenId to(double now_ms, const std::shared_ptr<display::DisplayObject>& target, TweenProps to,
               TweenOptions options);
    /// Runs a number from `from` to `to`, calling `on_step` with each value.
    TweenId value(double now_ms, float from, float to, TweenOptions options,
                  std::function<void(float)> on_step);

    void cancel(TweenId id);
    [[nodiscard]] bool running(TweenId id) const { return tweens_.contains(id); }
    [[nodiscard]] std::size_t count() const { return tweens_.size(); }

    void advance_to(double now_ms);
    /// When the earliest tween starts (its delay over), if any is pending; a time at or
    /// before now means one is running.
    [[nodiscard]] std::optional<double> next_start() const;

private:
    struct Channel {
        float display::DisplayObject::*field;
        float from;
        float to;
    };
    struct Tween {
        std::weak_ptr<display::DisplayObject> target;
        bool has_target = false;
        double start;
        TweenOptions options;
        TweenProps props;
        bool started = false;
        std::vector<Channel> channels;
        float value_from = 0, value_to = 0;
        std::function<void(float)> on_step;
    };
    SafeList<Tween> tweens_;
};

} // namespace platform::anim
