#include "platform/runtime.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform::sdl {

void SdlWindow::run_loop(Runtime& runtime, const std::function<bool()>& on_frame) {
    constexpr double frame_ms = anim::Clock::frame_ms;
    // Long gaps while something moves (a paused process, a debugger) are cut to this many
    // frames, so animations do not jump; an idle wait is caught up in full.
    constexpr double longest_busy_step = 3;
    // Without anything due the loop still wakes now and then; a wake-up draws nothing.
    constexpr double longest_sleep_ms = 1000;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto real_ms = [frequency] {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / frequency;
    };
    // The real time the clock has caught up to; it moves in whole frames.
    double ticked = real_ms();
    bool busy = true;
    while (!runtime.device().exit_requested()) {
        if (!pump_events(runtime))
            break;
        double frames = std::floor((real_ms() - ticked) / frame_ms);
        if (frames >= 1) {
            ticked += frames * frame_ms;
            if (busy)
                frames = std::min(frames, longest_busy_step);
            runtime.frame(frames * frame_ms);
            if (on_frame && !on_frame())
                break;
        }
        if (runtime.device().exit_requested())
            break;
        const std::optional<double> idle = runtime.idle_for();
        busy = idle && *idle <= 0;
        double wake = ticked + longest_sleep_ms;
        if (idle) {
            const double whole = std::max(1.0, std::ceil(*idle / frame_ms - 1e-6));
            wake = std::min(wake, ticked + whole * frame_ms);
        }
        const double wait = wake - real_ms();
        // Returns early when an event arrives; the event stays queued for the pump.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::max(0.0, wait))));
    }
}

} // namespace platform::sdl
