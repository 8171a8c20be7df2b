// The spots list at scale: the build step's fetch of a category of about 10 000 POIs (query,
// distances, near-by sort) and one frame (update and draw) while the list scrolls. With the
// shipped city: the frame that opens a spot's detail, tapped at once ("cold") or after the
// list has rested and decoded ahead the pictures the detail and the next rows show
// ("rested"), and the frames of a drag that brings new rows into sight after such a rest.

#include "guide/content/db.hpp"
#include "guide/spots/screen_names.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "guide/spots/subcategories.hpp"
#include "list_scrolling.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/harness.hpp"
#include "synthetic_city.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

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
    options.real_time_decoding = true;
    options.resources = big_resources();
    testing_support::Harness h(options);
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(guide::screens::spots_list, platform::scenes::Effect::none, 0, params);
    h.advance(1000);
    auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
    if (!list) {
        state.SkipWithError("the spots list was not built");
        return;
    }
    bench_support::scroll_frames(state, h, *list);
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

/// The shipped city's first category, its list built and shown.
void open_list(testing_support::Harness& h) {
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(guide::screens::spots_list, platform::scenes::Effect::none, 0, params);
    h.runtime().frame(platform::anim::Clock::frame_ms);
}

void BM_SpotDetailBuild(benchmark::State& state) {
    const bool rested = state.range(0) != 0;
    using platform::input::TouchPhase;
    for (auto _ : state) {
        state.PauseTiming();
        {
            testing_support::Harness h({.real_time_decoding = true});
            open_list(h);
            if (rested) {
                h.frames_drawn_over(2000);
            } else {
                // The list's covers fade out, with no frame to spare for decoding ahead.
                for (int frame = 0; frame < 60; ++frame)
                    h.runtime().step(platform::anim::Clock::frame_ms);
                h.runtime().draw();
            }
            if (!h.app().input_free())
                state.SkipWithError("the list does not take a tap yet");
            const auto row = h.find_all("tap_row").at(0)->world_bounds();
            const platform::display::Point at{row.x + row.width / 2, row.y + row.height / 2};
            state.ResumeTiming();
            h.runtime().touch(TouchPhase::began, at);
            h.runtime().touch(TouchPhase::ended, at);
            h.runtime().frame(platform::anim::Clock::frame_ms); // the move starts: built, drawn
            state.PauseTiming();
            if (!h.find("description_text"))
                state.SkipWithError("the tap opened no detail");
        }
        state.ResumeTiming();
    }
    state.SetLabel(rested ? "rested" : "cold");
}
BENCHMARK(BM_SpotDetailBuild)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

// A finger drags the rested list up at 12 points a frame: the frames in which new rows come
// into sight place photos decoded while the list rested, and later ones decode in the time the
// frames leave.
void BM_RowsComingIntoSight(benchmark::State& state) {
    using platform::input::TouchPhase;
    std::vector<double> frame_ms;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::Harness h({.real_time_decoding = true});
        open_list(h);
        h.frames_drawn_over(2000);
        auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
        const auto bounds = list->world_bounds();
        const float x = bounds.x + bounds.width / 2;
        float y = bounds.bottom() - 10;
        h.runtime().touch(TouchPhase::began, {x, y});
        for (int frame = 0; frame < 30; ++frame) {
            y -= 12;
            const auto begun = std::chrono::steady_clock::now();
            h.runtime().touch(TouchPhase::moved, {x, y});
            h.runtime().frame(platform::anim::Clock::frame_ms);
            frame_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                    .count());
        }
        h.runtime().touch(TouchPhase::ended, {x, y});
        state.ResumeTiming();
    }
    std::sort(frame_ms.begin(), frame_ms.end());
    state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
    state.counters["worst_ms"] = frame_ms.back();
}
BENCHMARK(BM_RowsComingIntoSight)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
