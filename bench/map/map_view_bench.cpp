// Drawing the map view on the offscreen target: the whole city, a district and a few
// streets (the zoom levels at which the overlay opens), each with ten markers; and loading
// the map data, which each new view does.

#include "platform/runtime.hpp"
#include "platform/widgets/map/map_view.hpp"

#include <benchmark/benchmark.h>

namespace map = platform::widgets::map;

namespace {

void draw_map(benchmark::State& state, map::Region region) {
    platform::device::RecordingDevice device({"phone", 640, 960, 20, false}, CALVESSA_RESOURCES,
                                             std::filesystem::temp_directory_path());
    platform::Runtime runtime(device, {.headless = true});
    const auto view =
        platform::widgets::MapView::create(runtime.assets(), runtime.clock(), {0, 64, 320, 416});
    runtime.stage().root().insert(view);
    for (int i = 0; i < 10; ++i)
        view->add_marker({{region.centre.latitude + (i - 5) * region.latitude_span / 14,
                           region.centre.longitude + (i % 3 - 1) * region.longitude_span / 5},
                          "MARKER",
                          "Street",
                          nullptr});
    view->set_region(region);
    view->show_callout(0);
    runtime.draw(); // labels rendered once, as on the first frame
    for (auto _ : state)
        runtime.draw();
    state.counters["zoom"] = view->zoom();
}

void BM_DrawWholeCity(benchmark::State& state) {
    draw_map(state, {{38.0, -20.0}, 0.063, 0.105});
}
void BM_DrawDistrict(benchmark::State& state) {
    draw_map(state, {{37.9885, -20.0015}, 0.015, 0.015});
}
void BM_DrawStreets(benchmark::State& state) {
    draw_map(state, {{37.9885, -20.0015}, 0.003, 0.003});
}
void BM_LoadMapData(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            map::MapSource::load(std::filesystem::path(CALVESSA_RESOURCES) / "assets/map"));
}

} // namespace

BENCHMARK(BM_DrawWholeCity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDistrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStreets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapData)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
