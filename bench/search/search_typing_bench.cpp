// Typing into the search on a city of 100 000 POIs, one character at a time, as a visitor
// does. Each keystroke is timed whole: the edit reaches the field, the query runs, the list
// is rebuilt, and one frame is stepped and drawn. The counters give the median and the worst
// keystroke over all runs; a frame at 60 fps lasts 16.7 ms.

#include "guide/common/screen_names.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/text_field.hpp"
#include "support/harness.hpp"
#include "synthetic_city.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCityPois = 100'000;

/// A resource tree with the shipped pictures, fonts and map and a synthetic database.
const fs::path& big_resources() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "calvessa_bench_search";
        synthetic::make_city_resources(CALVESSA_RESOURCES, dir, {.poi_count = kCityPois});
        return dir;
    }();
    return root;
}

/// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

double percentile(std::vector<double> samples, double fraction) {
    std::ranges::sort(samples);
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[at];
}

void BM_TypingKeystroke(benchmark::State& state, const std::string& text) {
    testing_support::HarnessOptions options;
    options.real_time_decoding = true;
    options.resources = big_resources();
    options.lang = "pt";
    testing_support::Harness h(options);
    h.app().goToScreen(guide::screens::search_home);
    h.advance(200);
    const auto field =
        std::dynamic_pointer_cast<platform::widgets::TextField>(h.find("search_field"));
    if (!field || !field->focused()) {
        state.SkipWithError("the search screen did not open with the keyboard on its field");
        return;
    }
    auto& runtime = h.runtime();
    const auto typed = characters(text);
    std::vector<double> samples;
    double edit_ms = 0, step_ms = 0, draw_ms = 0;
    std::size_t last_rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.tap(*h.find("clear_target"));
        runtime.step(platform::anim::Clock::frame_ms);
        runtime.draw();
        state.ResumeTiming();
        for (const auto& character : typed) {
            using Clock = std::chrono::steady_clock;
            const auto ms = [](Clock::time_point from, Clock::time_point to) {
                return std::chrono::duration<double, std::milli>(to - from).count();
            };
            const auto start = Clock::now();
            runtime.type_text(character);
            const auto edited = Clock::now();
            runtime.step(platform::anim::Clock::frame_ms);
            const auto stepped = Clock::now();
            runtime.draw();
            const auto end = Clock::now();
            samples.push_back(ms(start, end));
            edit_ms += ms(start, edited);
            step_ms += ms(edited, stepped);
            draw_ms += ms(stepped, end);
        }
        state.PauseTiming();
        const auto list =
            std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("search_list"));
        last_rows = list ? list->row_count() : 0;
        state.ResumeTiming();
    }
    if (samples.empty())
        return;
    state.counters["keystrokes"] = static_cast<double>(typed.size());
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    state.counters["worst_ms"] = *std::ranges::max_element(samples);
    state.counters["rows_at_end"] = static_cast<double>(last_rows);
    // Where a keystroke's time goes, on average: the edit (query and new list with its rows
    // in sight), the frame's update, and the drawing.
    const auto count = static_cast<double>(samples.size());
    state.counters["mean_edit_ms"] = edit_ms / count;
    state.counters["mean_step_ms"] = step_ms / count;
    state.counters["mean_draw_ms"] = draw_ms / count;
    state.SetLabel("\"" + text + "\", per keystroke: edit, query, list, one frame");
}

// A common start that narrows to one spot, accented letters on the way, a text that matches
// from its third letter to its end, one that matches nothing, and one whose "_" (any one
// character to LIKE) leaves the query no three letters to narrow by.
BENCHMARK_CAPTURE(BM_TypingKeystroke, narrowing, std::string("castelo da conceição 13"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingKeystroke, accented, std::string("pastelaria da são joão"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingKeystroke, many_matches, std::string("casa da"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingKeystroke, no_match, std::string("qzx wyk"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypingKeystroke, wildcard, std::string("q_z_k"))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
