/*
 * Draws a ring of spokes around the widget's centre and moves the bright one on with a repeating
 * clock timer. The timer changes nothing but the lead index; each draw works out the angle and
 * fade of every spoke afresh from it. The spinner counts as spinning while it holds a timer id, so
 * a second start or a second stop does nothing.
 */
#include "platform/widgets/spinner.hpp"

#include "platform/display/painter.hpp"
#include "platform/runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform::widgets {

std::shared_ptr<Spinner> Spinner::create(Runtime& runtime, SpinnerOptions options) {
    return std::make_shared<Spinner>(Key{}, runtime, options);
}

Spinner::Spinner(Key, Runtime& runtime, SpinnerOptions options)
    : runtime_(runtime), options_(options) {
    // At least three spokes: the count is a divisor for the lead and the angles, and the count
    // less one for the fade.
    options_.spokes = std::max(3, options_.spokes);
    width_ = options_.size;
    height_ = options_.size;
}

void Spinner::start() {
    if (timer_)
        return;
    anim::Clock* clock = &runtime_.clock();
    // The callback holds a weak pointer, so a running timer doesn't keep the spinner alive; once
    // it is gone, the next tick cancels the timer by its own id.
    const std::weak_ptr<Spinner> weak = std::static_pointer_cast<Spinner>(shared_from_this());
    timer_ = clock->after(
        step_ms,
        [weak, clock](const anim::TimerEvent& event) {
            if (const auto self = weak.lock()) {
                self->lead_ = (self->lead_ + 1) % self->options_.spokes;
            } else {
                clock->timers.cancel(event.id);
            }
        },
        0);
}

void Spinner::stop() {
    if (timer_)
        runtime_.clock().timers.cancel(*timer_);
    timer_.reset();
}

void Spinner::draw(display::Painter& painter, const display::Transform& to_root,
                   float parent_alpha) const {
    const float a = parent_alpha * alpha;
    if (a <= 0)
        return;
    const float radius = options_.size / 2;
    const float spoke_length = radius * 0.45f;
    const float spoke_width = std::max(1.5f, radius * 0.16f);
    const display::Point centre{width_ / 2, height_ / 2};
    for (int i = 0; i < options_.spokes; ++i) {
        // The lead spoke is brightest; those behind it fade, like a trail.
        const int behind = (lead_ - i + options_.spokes) % options_.spokes;
        // With 12 spokes the lead gets 1.0 and the spoke 11 behind it gets 0.25.
        const float fade =
            1.0f - 0.75f * static_cast<float>(behind) / static_cast<float>(options_.spokes - 1);
        display::Color color = options_.color;
        color.a *= a * fade;
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(options_.spokes);
        const display::Transform spoke =
            to_root.compose(display::Transform::of(centre.x, centre.y, angle, 1, 1));
        const display::Rect rect{-spoke_width / 2, -radius, spoke_width, spoke_length};
        painter.fill_rect(spoke, rect, color);
        painter.fill_circle(spoke, {0, -radius + spoke_width / 2}, spoke_width / 2, color);
        painter.fill_circle(spoke, {0, -radius + spoke_length - spoke_width / 2}, spoke_width / 2,
                            color);
    }
}

} // namespace platform::widgets
