/*
 * Moves the clock on, timers first and tweens second, so a tween begun by a timer callback can
 * step in the same frame.
 */
#include "platform/anim/clock.hpp"

#include <algorithm>

namespace platform::anim {

bool Clock::advance(double dt_ms) {
    if (dt_ms > 0)
        now_ms_ += dt_ms;
    // Read before the pass, because a tween that ends in it is gone afterwards.
    const auto start = tweens.next_start();
    const bool tweening = start && *start <= now_ms_ + epsilon_ms;
    const int fired = timers.advance_to(now_ms_);
    tweens.advance_to(now_ms_);
    return fired > 0 || tweening;
}

std::optional<double> Clock::idle_for() const {
    std::optional<double> due = timers.next_due();
    if (const auto start = tweens.next_start(); start && (!due || *start < *due))
        due = start;
    if (!due)
        return std::nullopt;
    return std::max(0.0, *due - now_ms_);
}

} // namespace platform::anim
