/*
 * Steps property tweens and number tweens through one shared walk. Both kinds are stored as the
 * same Tween record: a property tween fills channels on its first step, a number tween has an
 * on_step callback instead. Each step turns the elapsed time into eased progress, writes the
 * values, and then runs callbacks, after which the tween is looked up again because a callback may
 * have cancelled it.
 */
#include "platform/anim/tweens.hpp"

#include "platform/display/object.hpp"

#include <algorithm>

namespace platform::anim {

using display::DisplayObject;

namespace {

// A pointer to member names the field, so the step can write x, alpha or a scale in one loop;
// properties left unset get no channel and stay untouched.
void add_channel(std::vector<std::pair<float DisplayObject::*, float>>& out,
                 float DisplayObject::*field, const std::optional<float>& value) {
    if (value)
        out.emplace_back(field, *value);
}

std::vector<std::pair<float DisplayObject::*, float>> fields_of(const TweenProps& p) {
    std::vector<std::pair<float DisplayObject::*, float>> out;
    add_channel(out, &DisplayObject::x, p.x);
    add_channel(out, &DisplayObject::y, p.y);
    add_channel(out, &DisplayObject::alpha, p.alpha);
    add_channel(out, &DisplayObject::rotation, p.rotation);
    add_channel(out, &DisplayObject::x_scale, p.x_scale);
    add_channel(out, &DisplayObject::y_scale, p.y_scale);
    return out;
}

} // namespace

TweenId Tweens::to(double now_ms, const std::shared_ptr<DisplayObject>& target, TweenProps to,
                   TweenOptions options) {
    Tween tween;
    tween.target = target;
    tween.has_target = true;
    tween.start = now_ms + std::max(0.0, options.delay);
    tween.options = std::move(options);
    tween.props = to;
    return tweens_.add(std::move(tween));
}

TweenId Tweens::value(double now_ms, float from, float to, TweenOptions options,
                      std::function<void(float)> on_step) {
    Tween tween;
    tween.start = now_ms + std::max(0.0, options.delay);
    tween.options = std::move(options);
    tween.value_from = from;
    tween.value_to = to;
    tween.on_step = std::move(on_step);
    return tweens_.add(std::move(tween));
}

void Tweens::cancel(TweenId id) {
    tweens_.remove(id);
}

void Tweens::advance_to(double now_ms) {
    tweens_.walk([&](TweenId id, Tween& tween) {
        if (now_ms + 1e-6 < tween.start)
            return true; // frames do not add up exactly
        // Holds the object for the whole step, so a callback that drops the last other reference
        // cannot destroy it before its fields are written.
        const auto target = tween.target.lock();
        if (!tween.started) {
            tween.started = true;
            if (target) {
                // Start values are taken before on_start runs, so a change that on_start makes to
                // a tweened property is overwritten by the write below.
                for (const auto& [field, value] : fields_of(tween.props)) {
                    const float current = (*target).*field;
                    tween.channels.push_back(Channel{field, current, value});
                }
            }
            if (tween.options.on_start) {
                const auto on_start = tween.options.on_start;
                on_start();
                if (!tweens_.contains(id))
                    return false;
            }
        }
        const double elapsed = now_ms - tween.start;
        // A time of zero or less would break the division, so such a tween ends on its first step.
        const float progress =
            tween.options.time <= 0
                ? 1.0f
                : static_cast<float>(std::min(1.0, (elapsed + 1e-6) / tween.options.time));
        // With a time of 200, 50 ms elapsed and out_quad, progress is 0.25 and eased 0.4375, so a
        // channel from 0 to 100 is set to about 43.75.
        const float eased = progress >= 1 ? 1.0f : ease(tween.options.easing, progress);
        if (target) {
            for (const Channel& c : tween.channels)
                (*target).*(c.field) = c.from + (c.to - c.from) * eased;
        }
        if (tween.on_step) {
            const auto on_step = tween.on_step;
            on_step(tween.value_from + (tween.value_to - tween.value_from) * eased);
            // A cancel from on_step also holds back on_complete, even on the last step.
            if (!tweens_.contains(id))
                return false;
        }
        if (progress < 1)
            return true;
        // Flagged before on_complete, so running() is already false there and a nested pass skips
        // this tween.
        tweens_.remove(id);
        if (tween.options.on_complete) {
            const auto on_complete = tween.options.on_complete;
            on_complete();
        }
        return false;
    });
}

std::optional<double> Tweens::next_start() const {
    std::optional<double> earliest;
    tweens_.for_each([&](const Tween& tween) {
        if (!earliest || tween.start < *earliest)
            earliest = tween.start;
    });
    return earliest;
}

} // namespace platform::anim
