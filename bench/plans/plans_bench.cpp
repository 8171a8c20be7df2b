// The plan screens at scale: a change of route type over 2 000 routes (the query, the
// closing slide's frames and the refill of the list, drawing the rows in sight), one frame while
// the routes list scrolls, and building a route detail of 300 POIs, every row of which is made at
// once.

#include "guide/content/db.hpp"
#include "guide/where/screen_names.hpp"
#include "list_scrolling.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/harness.hpp"
#include "synthetic_city.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace s = guide::screens;

constexpr int kRoutes = 2'000;
constexpr int kDetailPois = 300;
constexpr std::int64_t kBigRoute = 1;

void execute(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

/// Route types 2 to 5, `kRoutes` routes spread over them, and route 1 with `kDetailPois` POIs.
void add_plans(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string());
    execute(db, "BEGIN");
    for (int type = 1; type <= 5; ++type) {
        const auto n = std::to_string(type);
        execute(db, "INSERT INTO tu_planType VALUES (" + n + ", 'Tipo " + n + "', 'Type " + n +
                        "', 'Type " + n + "', 'Tipo " + n + "', 1, '2024-01-01')");
    }
    for (int id = 1; id <= kRoutes; ++id) {
        const auto n = std::to_string(id);
        const auto type = std::to_string(2 + id % 4);
        execute(db, "INSERT INTO tu_plan VALUES (" + n + ", " + type +
                        ", 1, 'route_baixa_ribeira.jpg', 'Rota " + n + "', 'Route " + n +
                        "', 'Route " + n + "', 'Ruta " + n +
                        "', 'Intro', 'Intro', 'Intro', 'Intro', 'Text', 'Text', 'Text', 'Text')");
    }
    for (int order = 1; order <= kDetailPois; ++order)
        execute(db, "INSERT INTO tu_planPoi VALUES (" + std::to_string(kBigRoute) + ", " +
                        std::to_string(order) + ", " + std::to_string(order) + ")");
    execute(db, "COMMIT");
    sqlite3_close(db);
}

const fs::path& big_resources() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "calvessa_bench_plans";
        const auto db =
            synthetic::make_city_resources(CALVESSA_RESOURCES, dir, {.poi_count = 2'000});
        add_plans(db);
        return dir;
    }();
    return root;
}

testing_support::HarnessOptions big_city() {
    testing_support::HarnessOptions options;
    options.real_time_decoding = true;
    options.resources = big_resources();
    return options;
}

void open_routes(testing_support::Harness& h) {
    h.app().goToScreen(s::where_home, platform::scenes::Effect::none, 0);
    h.advance(1000);
}

void BM_RouteTypeChange(benchmark::State& state) {
    testing_support::Harness h(big_city());
    open_routes(h);
    auto rows = h.find_all("filter_row");
    auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("where_list"));
    if (rows.size() != 5 || !list) {
        state.SkipWithError("the routes list was not built");
        return;
    }
    // Each round opens the picker (not timed) and chooses the next type: the tap fetches the
    // routes, the closing slide runs, and its end refills the list and draws the rows in sight.
    std::size_t next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        h.tap(*h.find("filter_touch"));
        h.advance(800);
        state.ResumeTiming();
        h.tap(*rows[next]);
        h.advance(150 + 400 + 2 * platform::anim::Clock::frame_ms);
        next = next % 4 + 1; // types 2 to 5 in turn: every choice is a change
    }
    state.counters["rows"] = static_cast<double>(list->row_count());
    state.counters["drawn_rows"] = static_cast<double>(list->drawn_row_count());
}
BENCHMARK(BM_RouteTypeChange)->Unit(benchmark::kMillisecond);

void BM_RoutesScrollingFrame(benchmark::State& state) {
    testing_support::Harness h(big_city());
    open_routes(h);
    auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("where_list"));
    if (!list) {
        state.SkipWithError("the routes list was not built");
        return;
    }
    bench_support::scroll_frames(state, h, *list);
}
BENCHMARK(BM_RoutesScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_RouteDetailBuild(benchmark::State& state) {
    testing_support::Harness h(big_city());
    open_routes(h);
    auto& app = h.app();
    auto route = std::make_shared<guide::content::Row>(guide::content::Row::Columns{
        {"planId", kBigRoute}, {"file_name", "route_baixa_ribeira.jpg"}, {"title_en", "Big"}});
    std::size_t rows = 0;
    for (auto _ : state) {
        app.discard(s::where_detail);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->where_info = route;
        app.goToScreen(s::where_detail, platform::scenes::Effect::none, 0, params);
        h.runtime().step(platform::anim::Clock::frame_ms);
        h.runtime().draw();
        state.PauseTiming();
        rows = h.find_all("plan_poi_row").size();
        app.goToScreen(s::where_home, platform::scenes::Effect::none, 0);
        h.advance(100);
        state.ResumeTiming();
    }
    state.counters["poi_rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RouteDetailBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
