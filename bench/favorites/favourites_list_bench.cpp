// The favourites list at scale: 50 favourites in a city of 100 000 POIs. The screen's build
// (the move applied, the screen built, its first frame drawn), the read of the marked POIs it
// makes, and the full read of every POI that it no longer makes, for comparison.

#include "guide/common/poi_distance.hpp"
#include "guide/content/db.hpp"
#include "guide/favorites/favourites_model.hpp"
#include "guide/favorites/screen_names.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/harness.hpp"
#include "synthetic_city.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
namespace s = guide::screens;

constexpr int kCityPois = 100'000;
constexpr int kFavourites = 50;

/// A resource tree with the shipped pictures, fonts and map and a synthetic database.
const fs::path& big_resources() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "calvessa_bench_favourites";
        synthetic::make_city_resources(CALVESSA_RESOURCES, dir, {.poi_count = kCityPois});
        return dir;
    }();
    return root;
}

fs::path database() {
    return big_resources() / "assets" / "db" / "db.sqlite3";
}

/// 50 ids spread over the whole city, as a favourites table (a few fall on inactive POIs).
const nlohmann::json& favourites_table() {
    static const nlohmann::json table = [] {
        std::mt19937 random(5);
        nlohmann::json marks = nlohmann::json::object();
        while (marks.size() < kFavourites)
            marks[std::to_string(std::uniform_int_distribution<int>(1, kCityPois)(random))] = true;
        return marks;
    }();
    return table;
}

const guide::services::GpsPosition here{std::string("37.9850"), std::string("-20.0300")};

void BM_ScreenBuild(benchmark::State& state) {
    testing_support::HarnessOptions options;
    options.real_time_decoding = true;
    options.resources = big_resources();
    options.favoritos = favourites_table().dump();
    testing_support::Harness h(options);
    auto& app = h.app();
    auto& runtime = h.runtime();
    std::size_t rows = 0;
    for (auto _ : state) {
        app.goToScreen(s::favorites_home, platform::scenes::Effect::none, 0);
        runtime.step(platform::anim::Clock::frame_ms);
        runtime.draw();
        state.PauseTiming();
        const auto list =
            std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("favourites_list"));
        if (!list || h.current() != std::string(s::favorites_home)) {
            state.SkipWithError("the favourites list was not built");
            break;
        }
        rows = list->row_count();
        // Home again, which discards the list, so that the next move builds it afresh.
        app.go_home();
        h.advance(500);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel("move, build, first frame");
}
BENCHMARK(BM_ScreenBuild)->Unit(benchmark::kMillisecond);

void BM_MarkedPoisRead(benchmark::State& state) {
    const guide::content::DB db(database(), "en");
    const guide::content::Catalogue catalogue(db);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = guide::favorites::fetch_favourite_pois(catalogue, favourites_table(), here);
        rows = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel("marked POIs by id, distances");
}
BENCHMARK(BM_MarkedPoisRead)->Unit(benchmark::kMicrosecond);

// What reading every POI and keeping the marked ones costs: the way the screen does not go.
void BM_FullReadThenFilter(benchmark::State& state) {
    const guide::content::DB db(database(), "en");
    const auto ids = guide::favorites::listed_ids(favourites_table());
    std::size_t rows = 0;
    for (auto _ : state) {
        auto all = db.returnAsTable(db.get_all_pois());
        guide::common::set_distances(all, here);
        guide::content::RowList marked;
        for (const auto& row : all)
            if (std::ranges::binary_search(ids, row->integer("id").value_or(0)))
                marked.push_back(row);
        rows = marked.size();
        benchmark::DoNotOptimize(marked);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel("every POI read, distances, filtered");
}
BENCHMARK(BM_FullReadThenFilter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
