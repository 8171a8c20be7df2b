// The spots list at scale: the build step's fetch of a category of about 10 000 POIs (query,
// distances, near-by sort) and one frame (update and draw) while the list scrolls.

#include "guide/content/db.hpp"
#include "guide/spots/screen_names.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "guide/spots/subcategories.hpp"
#include "list_scrolling.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/harness.hpp"
#include "synthetic_city.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Subcategories are spread evenly, and the first category holds 7 of the 28: 40 000 POIs
// give it about 10 000.
constexpr int kCityPois = 40'000;

/// A resource tree with the shipped pictures, fonts and map and a synthetic database.
const fs::path& big_resources() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "calvessa_bench_spots";
        synthetic::make_city_resources(CALVESSA_RESOURCES, dir, {.poi_count = kCityPois});
        return dir;
    }();
    return root;
}

void BM_BuildStepFetch(benchmark::State& state) {
    const guide::content::DB db(big_resources() / "assets" / "db" / "db.sqlite3", "en");
    const guide::content::Catalogue catalogue(db);
    const bool nearby = state.range(0) != 0;
    const guide::spots::PoiQuery query{guide::spots::all_chosen(1), false, nearby};
    const guide::services::GpsPosition here{std::string("37.9850"), std::string("-20.0300")};
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = guide::spots::fetch_pois(catalogue, query, here);
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["pois"] = static_cast<double>(rows);
    state.SetLabel(nearby ? "query, distances, near-by sort" : "query, distances");
}
BENCHMARK(BM_BuildStepFetch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The query alone, for the share of the build step that the database takes.
void BM_BuildStepQueryOnly(benchmark::State& state) {
    const guide::content::DB db(big_resources() / "assets" / "db" / "db.sqlite3", "en");
    const auto choice = guide::spots::all_chosen(1);
    for (auto _ : state) {
        auto list = db.returnAsTable(db.get_pois_list_by_subcategories(choice));
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_BuildStepQueryOnly)->Unit(benchmark::kMillisecond);

// The distances alone, as the 30-second refresh recomputes them.
void BM_DistanceRefresh(benchmark::State& state) {
    const guide::content::DB db(big_resources() / "assets" / "db" / "db.sqlite3", "en");
    const auto rows =
        db.returnAsTable(db.get_pois_list_by_subcategories(guide::spots::all_chosen(1)));
    const guide::services::GpsPosition here{std::string("37.9850"), std::string("-20.0300")};
    for (auto _ : state)
        guide::common::set_distances(rows, here);
    state.counters["pois"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_DistanceRefresh)->Unit(benchmark::kMillisecond);

void BM_ScrollingFrame(benchmark::State& state) {
    testing_support::HarnessOptions options;
    options.resources = big_resources();
    testing_support::Harness h(options);
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(guide::screens::spots_list, platform::scenes::Effect::none, 0,
                       params);
    h.advance(1000);
    auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
    if (!list) {
        state.SkipWithError("the spots list was not built");
        return;
    }
    bench_support::scroll_frames(state, h, *list);
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
