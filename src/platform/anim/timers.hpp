#pragma once
// Timers on the app's clock: once, a number of times, or without end. A repeating timer keeps
// its rhythm (the next due time is the last one plus the period), and a callback may cancel
// its own timer or any other.

#include "platform/anim/safe_list.hpp"

#include <functional>
#include <optional>

namespace platform::anim {

using TimerId = std::uint64_t;

struct TimerEvent {
    TimerId id = 0;
    int count = 0; ///< how many times this timer has fired, this time included
};

class Timers {
public:
    using Callback = std::function<void(const TimerEvent&)>;

    /// Fires `callback` `delay_ms` from `now_ms`, `iterations` times (0: without end).
    TimerId start(double now_ms, double delay_ms, Callback callback, int iterations = 1);
    void cancel(TimerId id);
    [[nodiscard]] bool pending(TimerId id) const { return timers_.contains(id); }
    [[nodiscard]] std::size_t count() const { return timers_.size(); }

    /// Fires every timer due at or before `now_ms`, each as often as it fell due. Returns how
    /// many callbacks ran.
    int advance_to(double now_ms);
    /// When the earliest timer falls due, if any is pending.
    [[nodiscard]] std::optional<double> next_due() const;

private:
    struct Timer {
        double due;
        double period;
        int remaining; // 0: without end
        int fired;
        Callback callback;
    };
    SafeList<Timer> timers_;
};

} // namespace platform::anim
