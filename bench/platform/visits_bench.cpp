// Memory over many visits: the app walks from the home screen to the spot categories, a spots
// list, and a spot's detail, then back to the home screen, again and again. The
// resident size after twenty rounds should stand where it stood after five: screens,
// textures, timers and texts left behind by a visit would show as a steady rise.

#include "bench_app.hpp"

#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

using platform::input::Key;

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void round_trip(bench_app::App& a) {
    a.tap("tile_spots");
    a.tap("spots_cat1");
    a.tap("tap_row");
    a.key(Key::back); // to the list
    a.key(Key::back); // home, as the list goes back
}

void BM_VisitsOfEveryScreen(benchmark::State& state) {
    const int many = static_cast<int>(state.range(0));
    double after_five = 0, after_many = 0;
    for (auto _ : state) {
        bench_app::App a;
        for (int round = 1; round <= many; ++round) {
            round_trip(a);
            if (round == 5)
                after_five = resident_mb();
        }
        after_many = resident_mb();
    }
    state.SetLabel("after " + std::to_string(many) + " visits against after 5");
    state.counters["rss_after_five_MB"] = after_five;
    state.counters["rss_after_many_MB"] = after_many;
}
BENCHMARK(BM_VisitsOfEveryScreen)->Arg(20)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
