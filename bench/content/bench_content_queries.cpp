// The list and search operations over synthetic cities of 10 000 and 100 000 POIs: the
// statements as written against the stored folded indexes, stepped raw (no rows built), and
// the indexed form read into rows as the screens do.

#include "guide/content/db.hpp"
#include "synthetic_city.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

using guide::content::DB;
using guide::content::QueryForm;
using guide::content::SelectionMap;
using guide::content::Statement;

using Operation = std::function<Statement(const DB&)>;

// The statement is made anew inside the timed loop, so each iteration covers making it, stepping
// it to the end and, at the closing brace, destroying it. No column is read, which gives the base
// figure for read_values and read_rows.
void step_raw(benchmark::State& state, const DB& db, const Operation& operation) {
    std::int64_t rows = 0;
    for (auto _ : state) {
        const Statement statement = operation(db);
        std::int64_t count = 0;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
        // Overwritten, not added up, so the counter does not depend on how many iterations the
        // benchmark ran.
        rows = count;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Stepping and reading every column's value as the rows need it, building nothing: what
// SQLite itself costs for the values, which the rows copy.
void read_values(benchmark::State& state, const DB& db, const Operation& operation) {
    std::int64_t rows = 0;
    for (auto _ : state) {
        const Statement statement = operation(db);
        sqlite3_stmt* const handle = statement.get();
        const int columns = sqlite3_column_count(handle);
        std::int64_t count = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(handle) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) {
                // As the rows read them: each value once, texts as their stored bytes.
                sqlite3_value* const value = sqlite3_column_value(handle, column);
                switch (sqlite3_value_type(value)) {
                case SQLITE_NULL:
                    break;
                case SQLITE_INTEGER:
                    // The sum is a sink that makes each value needed: an integer adds its lowest
                    // bit, so 7 adds 1 and 4 adds 0, and large ids cannot swell the total.
                    bytes += static_cast<std::size_t>(sqlite3_value_int64(value) & 1);
                    break;
                case SQLITE_FLOAT:
                    bytes += sqlite3_value_double(value) > 0 ? 1 : 0;
                    break;
                default:
                    // The blob call comes first, then the length: sqlite3_value_blob hands out the
                    // text as stored, and sqlite3_value_bytes then gives the size of that form. In
                    // UTF-8 "Café" adds 5, not 4, for its two-byte é.
                    benchmark::DoNotOptimize(sqlite3_value_blob(value));
                    bytes += static_cast<std::size_t>(sqlite3_value_bytes(value));
                }
            }
            ++count;
        }
        benchmark::DoNotOptimize(bytes);
        rows = count;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The list is destroyed at the end of each iteration, so the time includes building the rows and
// freeing them again.
void read_rows(benchmark::State& state, const DB& db, const Operation& operation) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto list = db.returnAsTable(operation(db));
        benchmark::DoNotOptimize(list.data());
        rows = list.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// One database file with two handles on it that differ in their query form.
struct City {
    std::filesystem::path file;
    std::unique_ptr<DB> written;
    std::unique_ptr<DB> indexed;
};

// The seven nonzero keys are the subcategories of main category 1 in the synthetic city; all of
// them are false and just 0 is true.
const SelectionMap visiting_all{{0, true},  {7, false}, {4, false}, {6, false},
                                {1, false}, {3, false}, {5, false}, {6001, false}};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<City> cities;
    for (const int size : {10'000, 100'000}) {
        City city;
        // Size and process id in the name keep the two cities apart, and also two runs at the same
        // time.
        city.file = std::filesystem::temp_directory_path() /
                    ("calvessa_bench_city_" + std::to_string(size) + "_" +
                     std::to_string(::getpid()) + ".sqlite3");
        synthetic::make_city(city.file, {.poi_count = size});
        // Both DBs open the one file that make_city has finished, so a difference between their
        // times comes from the query form, not from the data.
        city.written = std::make_unique<DB>(city.file, "pt", guide::content::ErrorLog{},
                                            QueryForm::as_written);
        city.indexed = std::make_unique<DB>(city.file, "pt");
        cities.push_back(std::move(city));
    }

    const std::vector<std::pair<std::string, Operation>> operations{
        {"search_pois/common_ria", [](const DB& db) { return db.search_pois("ria"); }},
        {"search_pois/rare_prata_12", [](const DB& db) { return db.search_pois("prata 12"); }},
        {"search_pois/nothing_zzq", [](const DB& db) { return db.search_pois("zzq"); }},
        {"search_pois/short_no_trigram_o_", [](const DB& db) { return db.search_pois("o_"); }},
        {"search_pois/no_trigram_nothing_q_z", [](const DB& db) { return db.search_pois("q_z"); }},
        {"get_pois_list_by_subcategories/visiting_all",
         [](const DB& db) { return db.get_pois_list_by_subcategories(visiting_all); }},
        {"get_all_pois", [](const DB& db) { return db.get_all_pois(); }},
    };
    for (const City& city : cities) {
        const std::string size =
            std::to_string(city.written->returnAsTable(city.written->get_all_pois()).size());
        for (const auto& [name, operation] : operations) {
            // The benchmarks run after this loop, so the lambdas copy these pointers and op rather
            // than refer to loop variables. The DBs must stay alive until RunSpecifiedBenchmarks
            // returns, and cities is not changed in between.
            const DB* written = city.written.get();
            const DB* indexed = city.indexed.get();
            const Operation op = operation;
            benchmark::RegisterBenchmark(
                (name + "/" + size + "/as_written_raw").c_str(),
                [=](benchmark::State& state) { step_raw(state, *written, op); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                (name + "/" + size + "/indexed_raw").c_str(),
                [=](benchmark::State& state) { step_raw(state, *indexed, op); })
                ->Unit(benchmark::kMillisecond);
            // Same operation and database as indexed_raw, with the column reads added;
            // indexed_rows builds the rows as well. The gaps between the three times show what
            // values and rows add to the search.
            benchmark::RegisterBenchmark(
                (name + "/" + size + "/indexed_values").c_str(),
                [=](benchmark::State& state) { read_values(state, *indexed, op); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                (name + "/" + size + "/indexed_rows").c_str(),
                [=](benchmark::State& state) { read_rows(state, *indexed, op); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This waits for the end of the run, since the registered lambdas point at these DBs. Both
    // handles are closed before the file is removed.
    for (City& city : cities) {
        city.written.reset();
        city.indexed.reset();
        std::filesystem::remove(city.file);
    }
    return 0;
}
