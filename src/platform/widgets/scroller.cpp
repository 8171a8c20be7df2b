/*
 * Turns finger positions, clock ticks and requested targets into one offset and reports it through
 * callbacks. A drag runs begin_drag, drag, end_drag; the release then starts a glide timer, a
 * spring-back tween or nothing. Changes of the offset go through apply, which re-arms the limit
 * flags before calling on_change, and drags and glides then call note_limits. Starting a drag or a
 * scroll_to first stops the motion under way, so a glide and a tween do not compete. Clock
 * callbacks hold weak pointers, so the object must be owned by a shared_ptr to move by itself.
 */
#include "platform/widgets/scroller.hpp"

#include <algorithm>
#include <cmath>

namespace platform::widgets {

using display::Point;

namespace {

// A release is measured over the last moments of the drag only, so that a finger that stops
// before lifting does not fling the content.
constexpr double velocity_window_ms = 100;
constexpr float max_speed = 6.0f;         // points per ms
// With a friction of 0.972, a glide released at 0.5 points per ms falls below this after 138
// frames.
constexpr float stop_speed = 0.01f;       // below this a glide ends
constexpr float fast_glide_speed = 0.15f; // a touch on content this fast only halts it
constexpr float rubber_band = 0.5f;       // share of the finger's move shown past a limit
constexpr double spring_time_ms = 300;
constexpr float limit_tolerance = 0.5f;

// The inner max keeps the upper bound from going below the lower one, for which std::clamp is
// undefined.
float clamp_axis(float value, float max) {
    return std::clamp(value, 0.0f, std::max(0.0f, max));
}

// The enumerator's value is the index into reported_, whose size of 4 must grow with any direction
// added to the enum.
std::size_t flag(ScrollDirection direction) {
    return static_cast<std::size_t>(direction);
}

} // namespace

const char* to_string(ScrollDirection direction) {
    switch (direction) {
    case ScrollDirection::left:
        return "left";
    case ScrollDirection::right:
        return "right";
    case ScrollDirection::up:
        return "up";
    case ScrollDirection::down:
        return "down";
    }
    return "?";
}

Scroller::Scroller(anim::Clock& clock, ScrollerOptions options) : options(options), clock_(clock) {}

// An axis whose content fits the view gets 0 rather than a negative limit, so its resting range is
// the single offset 0.
Point Scroller::max_offset() const {
    return {std::max(0.0f, content_width_ - view_width_),
            std::max(0.0f, content_height_ - view_height_)};
}

void Scroller::set_extent(float view_width, float view_height, float content_width,
                          float content_height) {
    view_width_ = view_width;
    view_height_ = view_height;
    content_width_ = content_width;
    content_height_ = content_height;
    if (dragging_ || moving())
        return; // the motion under way settles within the new limits by itself
    const Point max = max_offset();
    // If a view 480 high stands at offset 320 and its content shrinks from 800 to 600, the limit
    // drops to 120 and the offset follows at once. When nothing needs clamping, on_change is not
    // called.
    const Point clamped{clamp_axis(offset_.x, max.x), clamp_axis(offset_.y, max.y)};
    if (clamped.x != offset_.x || clamped.y != offset_.y)
        apply(clamped);
}

void Scroller::apply(Point offset) {
    // The offset is stored as given, unclamped, because a drag shows content past its limits.
    // Callers that want it inside clamp first.
    offset_ = offset;
    const Point max = max_offset();
    // Leaving a limit makes the next arrival there count again.
    if (offset_.x > limit_tolerance)
        reported_[flag(ScrollDirection::right)] = false;
    if (offset_.x < max.x - limit_tolerance)
        reported_[flag(ScrollDirection::left)] = false;
    if (offset_.y > limit_tolerance)
        reported_[flag(ScrollDirection::down)] = false;
    if (offset_.y < max.y - limit_tolerance)
        reported_[flag(ScrollDirection::up)] = false;
    if (on_change)
        on_change(offset_);
}

void Scroller::reset_limit_flags() {
    std::fill(std::begin(reported_), std::end(reported_), false);
}

// Leaves offset_ where it is, even past a limit, and does not end a drag. A caller that halts a
// spring this way needs settle later to bring the content back.
void Scroller::stop() {
    if (glide_timer_)
        clock_.timers.cancel(*glide_timer_);
    if (tween_)
        clock_.tweens.cancel(*tween_);
    glide_timer_.reset();
    tween_.reset();
    velocity_ = {};
}

bool Scroller::moving() const {
    return glide_timer_.has_value() || tween_.has_value();
}

bool Scroller::gliding_fast() const {
    return glide_timer_.has_value() && std::hypot(velocity_.x, velocity_.y) > fast_glide_speed;
}

// An axis that is switched off keeps its present offset whatever the target says. Arrivals at a
// limit are not reported from here; only drags and glides do that.
void Scroller::scroll_to(Point target, double time_ms) {
    stop();
    const Point max = max_offset();
    const Point end{options.horizontal ? clamp_axis(target.x, max.x) : offset_.x,
                    options.vertical ? clamp_axis(target.y, max.y) : offset_.y};
    if (time_ms <= 0) {
        apply(end);
        return;
    }
    const Point start = offset_;
    const std::weak_ptr<Scroller> weak = weak_from_this();
    anim::TweenOptions tween_options;
    tween_options.time = time_ms;
    tween_options.easing = anim::Easing::out_quad;
    // Clearing tween_ is what makes moving() false again; without it settle and set_extent would
    // go on treating the content as in motion.
    tween_options.on_complete = [weak] {
        if (const auto self = weak.lock())
            self->tween_.reset();
    };
    // The start and end are captured by value, so a change of extent during the tween does not
    // move its target. From 100 to 300, a progress of 0.25 gives 150.
    tween_ = clock_.tween_value(0, 1, std::move(tween_options), [weak, start, end](float p) {
        if (const auto self = weak.lock())
            self->apply({start.x + (end.x - start.x) * p, start.y + (end.y - start.y) * p});
    });
}

void Scroller::begin_drag(Point at) {
    stop();
    dragging_ = true;
    drag_anchor_ = at;
    // Later moves are measured from this pair of anchor and offset instead of being added up, so
    // the rubber band is applied to the whole excess once and does not compound from move to move.
    offset_at_anchor_ = offset_;
    samples_.clear();
    samples_.push_back({clock_.now(), at});
    // Lets a new drag report a limit at which the content was already standing.
    reset_limit_flags();
}

void Scroller::drag(Point at) {
    if (!dragging_)
        return;
    const Point previous = samples_.empty() ? drag_anchor_ : samples_.back().at;
    samples_.push_back({clock_.now(), at});
    // Keep one sample from before the window, so that the window is spanned whole.
    const double cutoff = clock_.now() - velocity_window_ms;
    // With the cutoff at 900 and samples at 850, 890, 950 and 1000, the one at 850 goes because
    // 890 already lies before the window; 890 stays as its starting point.
    while (samples_.size() > 2 && samples_[1].time <= cutoff)
        samples_.erase(samples_.begin());

    const Point max = max_offset();
    // With a limit of 300, a raw offset of -40 is shown as -20 and one of 360 as 330.
    const auto banded = [](float raw, float limit_max) {
        if (raw < 0)
            return raw * rubber_band;
        if (raw > limit_max)
            return limit_max + (raw - limit_max) * rubber_band;
        return raw;
    };
    Point raw = offset_at_anchor_;
    Point shown = offset_;
    if (options.horizontal) {
        // The finger and the offset run in opposite directions: moving 30 to the right lowers the
        // offset by 30.
        raw.x = offset_at_anchor_.x - (at.x - drag_anchor_.x);
        shown.x = banded(raw.x, max.x);
    }
    if (options.vertical) {
        raw.y = offset_at_anchor_.y - (at.y - drag_anchor_.y);
        shown.y = banded(raw.y, max.y);
    }
    apply(shown);
    // Limits are judged on the raw offset. The finger's latest step goes along so that a finger
    // already heading back from a limit does not report it.
    note_limits(raw, {at.x - previous.x, at.y - previous.y}, true);
}

void Scroller::note_limits(Point raw, Point finger_move, bool dragging) {
    const Point max = max_offset();
    const auto report = [this](ScrollDirection direction) {
        if (reported_[flag(direction)])
            return;
        reported_[flag(direction)] = true;
        if (on_limit)
            on_limit(direction);
    };
    if (dragging) {
        // Only the axis the drag mostly follows reports, so that a vertical scroll that
        // drifts sideways is not taken for a sideways push.
        const float total_x = std::abs(samples_.back().at.x - drag_anchor_.x);
        const float total_y = std::abs(samples_.back().at.y - drag_anchor_.y);
        // A drag 30 across and 10 down can report only left or right; an exact diagonal may report
        // on both axes. Where the content fits, both limits are 0, so a push either way counts as
        // an arrival.
        if (options.horizontal && total_x >= total_y) {
            if (raw.x <= 0 && finger_move.x > 0)
                report(ScrollDirection::right);
            if (raw.x >= max.x && finger_move.x < 0)
                report(ScrollDirection::left);
        }
        if (options.vertical && total_y >= total_x) {
            if (raw.y <= 0 && finger_move.y > 0)
                report(ScrollDirection::down);
            if (raw.y >= max.y && finger_move.y < 0)
                report(ScrollDirection::up);
        }
        return;
    }
    // A glide arriving at a limit: `finger_move` is the content's motion in offset terms.
    if (raw.x <= 0 && finger_move.x < 0)
        report(ScrollDirection::right);
    if (raw.x >= max.x && finger_move.x > 0)
        report(ScrollDirection::left);
    if (raw.y <= 0 && finger_move.y < 0)
        report(ScrollDirection::down);
    if (raw.y >= max.y && finger_move.y > 0)
        report(ScrollDirection::up);
}

void Scroller::end_drag(bool glide) {
    if (!dragging_)
        return;
    dragging_ = false;
    const Point max = max_offset();
    // Being past a limit outranks momentum: the content springs back even when the release was a
    // fast fling.
    const bool outside = offset_.x < 0 || offset_.y < 0 || offset_.x > max.x || offset_.y > max.y;
    if (outside) {
        spring_back();
        return;
    }
    velocity_ = {};
    if (glide && options.momentum && samples_.size() >= 2) {
        const Sample& last = samples_.back();
        const Sample& first = samples_.front();
        const double span = last.time - first.time;
        // Samples are added only by moves, so a finger that rests longer than the window before
        // lifting leaves an old last sample and gets no glide. The minimum span keeps the division
        // below away from zero.
        const bool recent = clock_.now() - last.time <= velocity_window_ms;
        if (span >= 1 && recent) {
            // Velocity is in offset terms, hence the minus sign: a finger that moved 50 to the
            // left in 100 ms gives +0.5 points per ms.
            velocity_.x =
                options.horizontal ? static_cast<float>(-(last.at.x - first.at.x) / span) : 0.0f;
            velocity_.y =
                options.vertical ? static_cast<float>(-(last.at.y - first.at.y) / span) : 0.0f;
            velocity_.x = std::clamp(velocity_.x, -max_speed, max_speed);
            velocity_.y = std::clamp(velocity_.y, -max_speed, max_speed);
        }
    }
    samples_.clear();
    if (std::hypot(velocity_.x, velocity_.y) < stop_speed) {
        velocity_ = {};
        return;
    }
    // Captured apart from the weak pointer so that the callback can still cancel its own timer
    // once the scroller is gone. The clock must therefore outlive the timer.
    anim::Clock* clock = &clock_;
    const std::weak_ptr<Scroller> weak = weak_from_this();
    glide_timer_ = clock_.after(
        anim::Clock::frame_ms,
        [weak, clock](const anim::TimerEvent& event) {
            if (const auto self = weak.lock()) {
                self->glide_frame();
            } else {
                clock->timers.cancel(event.id);
            }
        },
        0);
}

// Moves by one frame at the current speed, then applies friction. At 0.5 points per ms and a frame
// of 1000/30 ms the content moves about 16.7 points and the speed falls to 0.486. An axis that
// reaches its limit stops there while the other glides on.
void Scroller::glide_frame() {
    const Point max = max_offset();
    const float step = static_cast<float>(anim::Clock::frame_ms);
    Point next{offset_.x + velocity_.x * step, offset_.y + velocity_.y * step};
    // Kept from before the speed is zeroed at a limit, since note_limits needs the direction of
    // arrival.
    const Point motion = velocity_;
    if (next.x <= 0 || next.x >= max.x) {
        next.x = clamp_axis(next.x, max.x);
        velocity_.x = 0;
    }
    if (next.y <= 0 || next.y >= max.y) {
        next.y = clamp_axis(next.y, max.y);
        velocity_.y = 0;
    }
    velocity_.x *= options.friction;
    velocity_.y *= options.friction;
    const bool done = std::hypot(velocity_.x, velocity_.y) < stop_speed;
    // The glide is closed before apply runs, so an on_change listener already sees moving() as
    // false on the last frame, and a scroll_to it starts is not cancelled here.
    if (done) {
        if (glide_timer_)
            clock_.timers.cancel(*glide_timer_);
        glide_timer_.reset();
        velocity_ = {};
    }
    apply(next);
    note_limits(next, motion, false);
}

void Scroller::settle() {
    // A drag, glide or tween brings the content to rest by itself, so calling this during one
    // changes nothing.
    if (dragging_ || moving())
        return;
    const Point max = max_offset();
    if (offset_.x < 0 || offset_.y < 0 || offset_.x > max.x || offset_.y > max.y)
        spring_back();
}

void Scroller::spring_back() {
    const Point max = max_offset();
    scroll_to({clamp_axis(offset_.x, max.x), clamp_axis(offset_.y, max.y)}, spring_time_ms);
}

} // namespace platform::widgets
