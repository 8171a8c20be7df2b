/*
 * Drives one number from 0 to 1 and mixes each channel as `from + s * delta`: from white to black,
 * s = 0.25 gives 0.75.
 */
#include "guide/services/color_transition.hpp"

namespace guide::services {

platform::anim::TweenId
colorTransition(platform::anim::Clock& clock,
                const std::shared_ptr<platform::display::DisplayObject>& object,
                const ColorTransitionOptions& options) {
    const RGB from = options.from;
    const RGB delta{options.to.r - from.r, options.to.g - from.g, options.to.b - from.b};
    std::weak_ptr<platform::display::DisplayObject> target = object;
    return clock.tween_value(
        0, 1, {.time = options.time, .delay = options.delay, .easing = options.easing},
        [target, from, delta](float s) {
            if (const auto o = target.lock()) {
                // Alpha is read afresh at each step and written back, so a fade running at the
                // same time is not overwritten.
                const float a = o->fill_color().value_or(platform::display::Color{}).a;
                o->set_fill_color(
                    {from.r + s * delta.r, from.g + s * delta.g, from.b + s * delta.b, a});
            }
        });
}

} // namespace guide::services
