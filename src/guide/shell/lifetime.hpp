#pragma once
// The one rule for callbacks that outlive the moment they were made in: a screen, the side
// menu or the map overlay schedules its timers and tweens and wraps its handlers through its
// own `Lifetime`, and once the owner goes none of them runs again. Timers still pending are
// cancelled; a tween of a shared object (the title bar group, the screen layer) plays on, but
// its callbacks no longer call into the owner; a wrapped touch handler does nothing.

#include "platform/anim/clock.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace guide::shell {

class Lifetime {
public:
    using TimerId = platform::anim::TimerId;
    using TweenId = platform::anim::TweenId;

    explicit Lifetime(platform::anim::Clock& clock) : clock_(clock) {}
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Runs `fn` once, `ms` from now, while the owner lives.
    TimerId after(double ms, std::function<void()> fn);
    /// Runs `fn` every `ms`, `iterations` times (0: without end), while the owner lives.
    TimerId every(double ms, std::function<void(const platform::anim::TimerEvent&)> fn,
                  int iterations = 0);
    /// Stops a timer started here before it fires again.
    void cancel(TimerId id);

    /// Tweens `target`; the start and end callbacks run only while the owner lives.
    TweenId tween(const std::shared_ptr<platform::display::DisplayObject>& target,
                  platform::anim::TweenProps to, platform::anim::TweenOptions options);
    /// Runs a number from `from` to `to`; every callback runs only while the owner lives.
    TweenId tween_value(float from, float to, platform::anim::TweenOptions options,
                        std::function<void(float)> on_step);

    /// Wraps `f` so that, once the owner is gone, calling it does nothing and returns a
    /// default value (false for a touch handler: the touch passes on).
    template <class F> [[nodiscard]] auto guard(F f) const {
        return
            [token = std::weak_ptr<const int>(token_), f = std::move(f)](auto&&... args) mutable {
                using Result = std::invoke_result_t<F&, decltype(args)...>;
                if (token.expired()) {
                    if constexpr (std::is_void_v<Result>)
                        return;
                    else
                        return Result{};
                }
                return f(std::forward<decltype(args)>(args)...);
            };
    }

    /// Whether a wrapped callback made by `guard` would still run (true while the owner lives).
    [[nodiscard]] std::weak_ptr<const int> token() const { return token_; }

private:
    platform::anim::TweenOptions guarded(platform::anim::TweenOptions options) const;

    platform::anim::Clock& clock_;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
    std::vector<TimerId> timers_;
};

} // namespace guide::shell
