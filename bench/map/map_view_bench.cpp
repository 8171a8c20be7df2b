// Drawing the map view on the offscreen target: the whole city, a district, a few streets
// and as close as the zoom buttons go (most of the city then lies out of sight), each with
// ten markers, against a floor: the same view without map data, which fills its rectangle
// with water. Both are drawn in turn in one run, so their ratio holds on a noisy machine.
// Then a new view's first frame at street zoom, which renders the names it shows, and
// loading the map data, which each new view does.

#include "platform/runtime.hpp"
#include "platform/widgets/map/map_view.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace map = platform::widgets::map;

namespace {

map::MapSource city() {
    return map::MapSource::load(std::filesystem::path(CALVESSA_RESOURCES) / "assets/map");
}

// A phone's runtime showing one map view.
struct MapScreen {
    explicit MapScreen(map::MapSource source)
        : device({"phone", 640, 960, 20, false}, CALVESSA_RESOURCES,
                 std::filesystem::temp_directory_path()),
          runtime(device, {.headless = true}),
          view(platform::widgets::MapView::create(runtime.assets(), runtime.clock(),
                                                  {0, 64, 320, 416}, std::move(source))) {
        runtime.stage().root().insert(view);
    }

    [[nodiscard]] double draw_ms() {
        const auto start = std::chrono::steady_clock::now();
        runtime.draw();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    platform::device::RecordingDevice device;
    platform::Runtime runtime;
    std::shared_ptr<platform::widgets::MapView> view;
};

void draw_map(benchmark::State& state, map::Region region) {
    MapScreen shown(city());
    MapScreen water(map::MapSource{});
    for (int i = 0; i < 10; ++i)
        shown.view->add_marker({{region.centre.latitude + (i - 5) * region.latitude_span / 14,
                                 region.centre.longitude + (i % 3 - 1) * region.longitude_span / 5},
                                "MARKER",
                                "Street",
                                nullptr});
    shown.view->set_region(region);
    shown.view->show_callout(0);
    // Names rendered once and textures made, as on the first frame.
    (void)shown.draw_ms();
    (void)water.draw_ms();
    double map_total = 0, floor_total = 0;
    for (auto _ : state) {
        map_total += shown.draw_ms();
        floor_total += water.draw_ms();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["zoom"] = shown.view->zoom();
    state.counters["map_ms"] = map_total / n;
    state.counters["floor_ms"] = floor_total / n;
    state.counters["ratio"] = map_total / floor_total;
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
// Spans of 0 zoom in as far as the view allows.
void BM_DrawClosest(benchmark::State& state) {
    draw_map(state, {{37.9885, -20.0015}, 0, 0});
}
// A map just opened: its first frame renders every name it shows.
void BM_FirstFrameStreets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        MapScreen shown(city());
        shown.view->set_region({{37.9885, -20.0015}, 0.003, 0.003});
        state.ResumeTiming();
        shown.runtime.draw();
    }
}
void BM_LoadMapData(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(city());
}

} // namespace

BENCHMARK(BM_DrawWholeCity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDistrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStreets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawClosest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameStreets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMapData)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
