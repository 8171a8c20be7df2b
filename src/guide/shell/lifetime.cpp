/*
 * Ties scheduled callbacks to their owner in two ways: timer ids are listed and cancelled by the
 * destructor, while callbacks are wrapped with `guard`, which checks a token that expires with
 * this object. One-shot timers go through the repeating path, so both kinds share one list. Tweens
 * are not listed, so they rely on the wrapping alone.
 */
#include "guide/shell/lifetime.hpp"

#include <algorithm>

namespace guide::shell {

Lifetime::~Lifetime() {
    // The clock is held by reference and used here, so it has to outlive this object.
    for (const auto id : timers_)
        clock_.timers.cancel(id);
}

Lifetime::TimerId Lifetime::after(double ms, std::function<void()> fn) {
    return every(
        ms, [fn = std::move(fn)](const platform::anim::TimerEvent&) { fn(); }, 1);
}

Lifetime::TimerId Lifetime::every(double ms,
                                  std::function<void(const platform::anim::TimerEvent&)> fn,
                                  int iterations) {
    // Forget the timers that have run out, so that a long-lived owner keeps a short list.
    std::erase_if(timers_, [this](TimerId id) { return !clock_.timers.pending(id); });
    const auto id = clock_.after(ms, guard(std::move(fn)), iterations);
    timers_.push_back(id);
    return id;
}

void Lifetime::cancel(TimerId id) {
    clock_.timers.cancel(id);
    std::erase(timers_, id);
}

platform::anim::TweenOptions Lifetime::guarded(platform::anim::TweenOptions options) const {
    // An empty callback is left empty: once wrapped it would look set, and calling it would throw
    // std::bad_function_call.
    if (options.on_start)
        options.on_start = guard(std::move(options.on_start));
    if (options.on_complete)
        options.on_complete = guard(std::move(options.on_complete));
    return options;
}

Lifetime::TweenId Lifetime::tween(const std::shared_ptr<platform::display::DisplayObject>& target,
                                  platform::anim::TweenProps to,
                                  platform::anim::TweenOptions options) {
    return clock_.tween_to(target, to, guarded(std::move(options)));
}

Lifetime::TweenId Lifetime::tween_value(float from, float to, platform::anim::TweenOptions options,
                                        std::function<void(float)> on_step) {
    return clock_.tween_value(from, to, guarded(std::move(options)), guard(std::move(on_step)));
}

} // namespace guide::shell
