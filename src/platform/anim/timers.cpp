/*
 * Fires due timers from a walk over a SafeList, so a callback may start or cancel timers; one
 * started there waits for the next pass.
 */
#include "platform/anim/timers.hpp"

#include <algorithm>

namespace platform::anim {

TimerId Timers::start(double now_ms, double delay_ms, Callback callback, int iterations) {
    return timers_.add(Timer{now_ms + std::max(0.0, delay_ms), std::max(0.0, delay_ms),
                             std::max(0, iterations), 0, std::move(callback)});
}

void Timers::cancel(TimerId id) {
    timers_.remove(id);
}

int Timers::advance_to(double now_ms) {
    int fired = 0;
    timers_.walk([&](TimerId id, Timer& timer) {
        // Catches up after a long frame: with a period of 100 and due at 100, a step to 350 fires
        // three times and leaves due at 400.
        while (timer.due <= now_ms + 1e-6) { // frames do not add up exactly
            ++timer.fired;
            const bool last = timer.remaining == 1;
            if (timer.remaining > 1)
                --timer.remaining;
            const Callback callback = timer.callback; // survives a cancel from inside
            // Flagged before the callback runs, so pending() is already false during the last
            // firing.
            if (last)
                timers_.remove(id);
            ++fired;
            callback(TimerEvent{id, timer.fired});
            if (last || !timers_.contains(id))
                return false;
            // A timer with no period would fire without end within one pass.
            timer.due += std::max(timer.period, 1.0);
        }
        return true;
    });
    return fired;
}

std::optional<double> Timers::next_due() const {
    std::optional<double> earliest;
    timers_.for_each([&](const Timer& timer) {
        if (!earliest || timer.due < *earliest)
            earliest = timer.due;
    });
    return earliest;
}

} // namespace platform::anim
