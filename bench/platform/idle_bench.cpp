// What a still screen costs: each screen is left at rest, then ten seconds pass as the window
// loop passes them (it sleeps until the next timer, tween start or position update, at most
// a second, and runs one frame on waking). Reported per screen: the processor time of those
// wake-ups as a share of one core, the frames drawn and the wake-ups. The sleep itself is
// the system's (SDL_WaitEventTimeout) and costs nothing here.

#include "bench_app.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using bench_app::App;
using platform::anim::Clock;

double cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Screen {
    const char* name;
    std::function<void(App&)> go;
};

void to_list(App& a) {
    a.tap("tile_spots");
    a.tap("spots_cat1");
}

const Screen screens[] = {
    {"home", [](App& a) { a.run(3000); }},
    {"spot_categories", [](App& a) { a.tap("tile_spots"); }},
    {"routes", [](App& a) { a.tap("tile_where"); }},
    {"personalities", [](App& a) { a.tap("tile_vips"); }},
    {"guides", [](App& a) { a.tap("tile_guides"); }},
    {"favourites", [](App& a) { a.tap("btn_fav_home"); }},
    {"spots_list", to_list},
    {"spot_detail",
     [](App& a) {
         to_list(a);
         a.tap("tap_row");
     }},
    {"side_menu",
     [](App& a) {
         to_list(a);
         a.key(platform::input::Key::menu);
     }},
};

void BM_StillScreenTenSeconds(benchmark::State& state) {
    const Screen& screen = screens[state.range(0)];
    state.SetLabel(screen.name);
    constexpr double still_ms = 10000, longest_sleep_ms = 1000;
    double busy_ms = 0;
    std::uint64_t drawn = 0, wakes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        App a;
        screen.go(a);
        const auto drawn_before = a.runtime.frames_drawn();
        state.ResumeTiming();
        double passed = 0;
        wakes = 0;
        const double start = cpu_ms();
        while (passed < still_ms) {
            const auto idle = a.runtime.idle_for();
            double sleep = longest_sleep_ms;
            if (idle)
                sleep = std::min(sleep, std::max(1.0, std::ceil(*idle / Clock::frame_ms - 1e-6)) *
                                            Clock::frame_ms);
            passed += sleep;
            a.runtime.frame(sleep);
            ++wakes;
        }
        busy_ms = cpu_ms() - start;
        drawn = a.runtime.frames_drawn() - drawn_before;
    }
    state.counters["cpu_pct"] = busy_ms / still_ms * 100;
    state.counters["frames_drawn"] = static_cast<double>(drawn);
    state.counters["wakes"] = static_cast<double>(wakes);
}
BENCHMARK(BM_StillScreenTenSeconds)
    ->DenseRange(0, static_cast<int>(std::size(screens)) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
