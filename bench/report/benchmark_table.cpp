// Reads the JSON results of the benchmark programs and prints one table: each measure beside
// its floor where it has one, the ratio, its budget and whether it holds. Ratios are what to
// read on a noisy machine: a measure and its floor are taken side by side in the same run.
// Exits non-zero when a budget is missed, so a script can tell.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Line {
    std::string area;
    std::string measure;
    std::string figure;
    std::string floor;
    std::string ratio;
    std::string budget;
    std::optional<bool> holds;
};

std::string fixed(double value, int decimals = 2) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

double number(const json& entry, const char* key) {
    return entry.contains(key) && entry[key].is_number() ? entry[key].get<double>() : 0.0;
}

double in_ms(const json& entry) {
    const double time = number(entry, "real_time");
    const std::string unit = entry.value("time_unit", "ns");
    if (unit == "s")
        return time * 1000;
    if (unit == "ms")
        return time;
    if (unit == "us")
        return time / 1000;
    return time / 1e6;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

void add_entry(const json& entry, const std::map<std::string, const json*>& by_name,
               std::vector<Line>& lines) {
    const std::string name = entry.value("name", "");
    if (entry.value("run_type", "iteration") != "iteration")
        return;
    if (starts_with(name, "BM_StartupToFirstFrame")) {
        const double ratio = number(entry, "ratio");
        lines.push_back({"start-up", "first frame of the home screen (ms)",
                         fixed(number(entry, "app_ms")), fixed(number(entry, "floor_ms")),
                         fixed(ratio), "<= 1.15", ratio <= 1.15});
        const double shown = number(entry, "pictures_shown");
        const double decoded = number(entry, "pictures_decoded");
        lines.push_back({"start-up", "pictures decoded / shown", fixed(decoded, 0), fixed(shown, 0),
                         "", "= shown", decoded <= shown});
        const double texts = number(entry, "texts_shown");
        const double rasterised = number(entry, "texts_rasterised");
        lines.push_back({"start-up", "texts rasterised / shown", fixed(rasterised, 0),
                         fixed(texts, 0), "", "= shown", rasterised <= texts});
    } else if (entry.contains("map_ms") && entry.contains("floor_ms")) {
        // The map drawn against its view filled with water alone: what lies out of sight or
        // under other shapes must not cost much more than the pixels the view shows.
        const double ratio = number(entry, "ratio");
        lines.push_back({"map", name + ": drawn against its view of water (ms)",
                         fixed(number(entry, "map_ms")), fixed(number(entry, "floor_ms")),
                         fixed(ratio), "<= 8", ratio <= 8});
    } else if (starts_with(name, "BM_StillScreenTenSeconds")) {
        const double cpu = number(entry, "cpu_pct");
        const double drawn = number(entry, "frames_drawn");
        lines.push_back({"idle", entry.value("label", name) + ": % of a core over 10 s",
                         fixed(cpu, 4), "", "", "<= 1 %", cpu <= 1});
        lines.push_back({"idle", entry.value("label", name) + ": frames drawn over 10 s",
                         fixed(drawn, 0), "", "", "0", drawn == 0});
    } else if (name.ends_with("/indexed_rows")) {
        // "operation/rows/indexed_rows" beside "operation/rows/indexed_raw".
        const std::string stem = name.substr(0, name.size() - std::string("rows").size());
        const auto raw = by_name.find(stem + "raw");
        if (raw == by_name.end())
            return;
        const double rows_ms = in_ms(entry), raw_ms = in_ms(*raw->second);
        const double ratio = raw_ms > 0 ? rows_ms / raw_ms : 0;
        const double count = number(entry, "rows");
        // The budget holds for the lists at the largest city; a handful of rows costs what
        // its statement costs, and a ratio of tiny times says little.
        const bool listed = count >= 50'000;
        const std::string what = stem.substr(0, stem.size() - 1);
        lines.push_back({"rows", what + " against stepping (ms)", fixed(rows_ms), fixed(raw_ms),
                         fixed(ratio), listed ? "<= 1.5" : "",
                         listed ? std::optional<bool>(ratio <= 1.5) : std::nullopt});
        // Stepping alone reads no column; reading every value is what SQLite itself costs.
        if (const auto values = by_name.find(stem + "values"); values != by_name.end()) {
            const double values_ms = in_ms(*values->second);
            lines.push_back({"rows", what + " against reading its values (ms)", fixed(rows_ms),
                             fixed(values_ms), fixed(values_ms > 0 ? rows_ms / values_ms : 0), "",
                             std::nullopt});
        }
    } else if (starts_with(name, "BM_TypingKeystroke") && entry.contains("worst_ms")) {
        // A keystroke is an edit, a query, a new list and a frame: typing keeps up when the
        // worst of them fits one frame at 60 fps; the median is reported beside it.
        lines.push_back({"typing", name + ": median keystroke (ms)",
                         fixed(number(entry, "median_ms")), "", "", "", std::nullopt});
        const double worst = number(entry, "worst_ms");
        lines.push_back({"typing", name + ": worst keystroke (ms)", fixed(worst), "", "", "<= 16",
                         worst <= 16});
    } else if (entry.contains("median_ms") && entry.contains("worst_ms")) {
        const double median = number(entry, "median_ms"), worst = number(entry, "worst_ms");
        lines.push_back(
            {"frames", name + ": median (ms)", fixed(median), "", "", "<= 4", median <= 4});
        lines.push_back(
            {"frames", name + ": worst (ms)", fixed(worst), "", "", "<= 16.7", worst <= 16.7});
        if (entry.contains("rss_rise_MB"))
            lines.push_back({"memory", name + ": resident rise (MB)",
                             fixed(number(entry, "rss_rise_MB")), "", "", "", std::nullopt});
    } else if (entry.contains("rss_after_many_MB") && entry.contains("rss_after_five_MB")) {
        const double many = number(entry, "rss_after_many_MB");
        const double five = number(entry, "rss_after_five_MB");
        lines.push_back({"memory", entry.value("label", name) + " (MB resident)", fixed(many, 1),
                         fixed(five, 1), "+" + fixed(many - five, 1), "<= +3", many - five <= 3});
    } else if (starts_with(name, "BM_SpotDetailBuild/1/")) {
        // The detail opened after the list rested, beside the one opened at once: what the
        // pictures decoded ahead take off the frame of the tap.
        const double ms = in_ms(entry);
        lines.push_back({"frames", name + " (ms)", fixed(ms), "", "", "<= 16.7", ms <= 16.7});
        std::string cold = name;
        cold.replace(0, std::string("BM_SpotDetailBuild/1/").size(), "BM_SpotDetailBuild/0/");
        if (const auto found = by_name.find(cold); found != by_name.end()) {
            const double cold_ms = in_ms(*found->second);
            const double ratio = cold_ms > 0 ? ms / cold_ms : 0;
            lines.push_back({"frames", "a spot's detail opened after the list rested / at once",
                             fixed(ms), fixed(cold_ms), fixed(ratio), "<= 0.85", ratio <= 0.85});
        }
    } else if (name.ends_with("_raw") || name.ends_with("/indexed_values")) {
        return; // floors, shown beside what they are the floor of
    } else if (name.find("ScreenBuild") != std::string::npos ||
               name.find("DetailBuild") != std::string::npos ||
               name.find("ScrollingFrame") != std::string::npos) {
        // A screen's build with its first frame, or a frame while a list scrolls: one frame.
        const double ms = in_ms(entry);
        lines.push_back({"frames", name + " (ms)", fixed(ms), "", "", "<= 16.7", ms <= 16.7});
    } else {
        const std::string label = entry.value("label", "");
        lines.push_back({"other", name + (label.empty() ? "" : " (" + label + ")") + " (ms)",
                         fixed(in_ms(entry)), "", "", "", std::nullopt});
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<json> results;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        try {
            results.push_back(json::parse(in));
        } catch (const json::exception& error) {
            std::cerr << "benchmark_table: cannot read " << argv[i] << ": " << error.what() << "\n";
            return 2;
        }
    }
    std::map<std::string, const json*> by_name;
    for (const auto& result : results)
        for (const auto& entry : result.value("benchmarks", json::array()))
            by_name[entry.value("name", "")] = &entry;
    std::vector<Line> lines;
    for (const auto& result : results)
        for (const auto& entry : result.value("benchmarks", json::array()))
            add_entry(entry, by_name, lines);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.area < b.area; });

    const auto width = [&](auto field, std::size_t at_least) {
        std::size_t w = at_least;
        for (const auto& line : lines)
            w = std::max(w, (line.*field).size());
        return static_cast<int>(w);
    };
    const int wa = width(&Line::area, 4), wm = width(&Line::measure, 7),
              wf = width(&Line::figure, 6), wl = width(&Line::floor, 5),
              wr = width(&Line::ratio, 5), wb = width(&Line::budget, 6);
    std::printf("%-*s  %-*s  %*s  %*s  %*s  %-*s  %s\n", wa, "area", wm, "measure", wf, "figure",
                wl, "floor", wr, "ratio", wb, "budget", "");
    bool all_hold = true;
    for (const auto& line : lines) {
        const char* verdict = !line.holds ? "" : *line.holds ? "ok" : "MISSED";
        all_hold = all_hold && line.holds.value_or(true);
        std::printf("%-*s  %-*s  %*s  %*s  %*s  %-*s  %s\n", wa, line.area.c_str(), wm,
                    line.measure.c_str(), wf, line.figure.c_str(), wl, line.floor.c_str(), wr,
                    line.ratio.c_str(), wb, line.budget.c_str(), verdict);
    }
    return all_hold ? 0 : 1;
}
