#include "platform/anim/clock.hpp"

namespace platform::anim {

void Clock::advance(double dt_ms) {
    if (dt_ms > 0)
        now_ms_ += dt_ms;
    timers.advance_to(now_ms_);
    tweens.advance_to(now_ms_);
}

} // namespace platform::anim
