// A table view scrolled from its top to its bottom at 30 frames a second on the offscreen
// target, with rows like the spots list's (a photo, a panel, a name and a distance), each
// frame stepped and drawn. Reported per run: the median and the worst frame, the rows drawn
// at most at once, and how far the memory in use rose above what it was before the table was
// made (the allocator's count, which runs in one process can compare, and the resident size,
// which only the first run shows fairly).
//
// Every run lasts the same 900 frames (30 s of app time): 100 rows pass at a gentle pace,
// 100 000 rows at a pace that brings a whole new screen of rows every frame, the hardest case
// for drawing on demand. "same_pace" scrolls 100 000 rows at the 100-row pace, to compare the
// cost of a frame at equal work.

#include "platform/device/device.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/table_view.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr int run_frames = 900;
constexpr float row_height = 132;

/// Bytes the allocator has handed out and not had back, in MB: unlike the resident size, it
/// falls when memory is freed, so runs in one process can be compared.
double heap_in_use_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// A resource folder with the fonts and one photo, made once for the whole program.
class Resources {
public:
    Resources() {
        std::string pattern = fs::temp_directory_path() / "bench-table-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary directory");
        dir_ = pattern;
        fs::create_directory_symlink(CALVESSA_BENCH_FONTS, dir_ / "fonts");
        fs::create_directories(dir_ / "assets/img");
        SDL_Surface* photo =
            SDL_CreateRGBSurfaceWithFormat(0, 360, 240, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 240; ++y) {
            const SDL_Rect line{0, y, 360, 1};
            SDL_FillRect(photo, &line,
                         SDL_MapRGBA(photo->format, static_cast<Uint8>(y), 120,
                                     static_cast<Uint8>(255 - y), 255));
        }
        IMG_SavePNG(photo, (dir_ / "assets/img/photo.png").c_str());
        SDL_FreeSurface(photo);
    }
    ~Resources() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    [[nodiscard]] const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

const Resources& resources() {
    static const Resources made;
    return made;
}

void render_row(Runtime& runtime, const widgets::RowRenderEvent& e) {
    auto photo = display::Image::create(runtime.assets(), "assets/img/photo.png", 180, 120);
    photo->anchor_x = 0;
    photo->x = 12;
    photo->y = e.height / 2;
    e.row.insert(photo);
    auto panel = display::RectShape::create(e.width - 24 - 180, 120, {0.2f, 0.2f, 0.22f, 1});
    panel->anchor_x = 0;
    panel->x = 192;
    panel->y = e.height / 2;
    e.row.insert(panel);
    auto name = display::Text::create(runtime.assets(),
                                      {.text = "SPOT NUMBER " + std::to_string(e.index + 1),
                                       .font = "RobotoCondensed-Bold",
                                       .size = 15,
                                       .width = e.width - 24 - 180 - 8});
    name->anchor_x = 0;
    name->anchor_y = 0;
    name->x = 196;
    name->y = 12;
    e.row.insert(name);
    auto distance =
        display::Text::create(runtime.assets(), {.text = std::to_string(e.index % 97) + ".25 kms",
                                                 .font = "RobotoCondensed-Bold",
                                                 .size = 13});
    distance->anchor_x = 1;
    distance->x = e.width - 17;
    distance->y = e.height - 40;
    e.row.insert(distance);
}

void scroll_table(benchmark::State& state, std::size_t rows, float pace_rows) {
    device::RecordingDevice device(device::DeviceProfile{}, resources().dir(), resources().dir());
    Runtime runtime(device, RuntimeOptions{.headless = true});
    runtime.draw(); // fonts and renderer warmed before the baseline
    for (auto _ : state) {
        const double baseline_mb = resident_mb();
        const double baseline_heap_mb = heap_in_use_mb();
        double peak_mb = baseline_mb;
        double peak_heap_mb = baseline_heap_mb;
        std::size_t most_drawn = 0;
        std::vector<double> frame_ms;
        frame_ms.reserve(run_frames);
        {
            const float height = 480 - 44;
            auto table = widgets::TableView::create(
                runtime, {.width = 320,
                          .height = height,
                          .top_padding = 6,
                          .bottom_padding = 6,
                          .on_row_render = [&runtime](const widgets::RowRenderEvent& e) {
                              render_row(runtime, e);
                          }});
            table->x = 160;
            table->y = 44 + height / 2;
            runtime.stage().root().insert(table);
            for (std::size_t i = 0; i < rows; ++i)
                table->insert_row({.height = row_height});
            const float end = table->content_height() - height;
            // The pace of the run, in points per frame.
            const float pace = pace_rows * row_height / run_frames;
            for (int frame = 1; frame <= run_frames; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                table->scroll_to_offset(std::min(end, pace * static_cast<float>(frame)), 0);
                runtime.step(anim::Clock::frame_ms);
                runtime.draw();
                const auto spent = std::chrono::steady_clock::now() - start;
                frame_ms.push_back(std::chrono::duration<double, std::milli>(spent).count());
                most_drawn = std::max(most_drawn, table->drawn_row_count());
                peak_mb = std::max(peak_mb, resident_mb());
                peak_heap_mb = std::max(peak_heap_mb, heap_in_use_mb());
            }
            table->remove_self();
        }
        std::sort(frame_ms.begin(), frame_ms.end());
        state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
        state.counters["worst_ms"] = frame_ms.back();
        state.counters["rows_drawn_max"] = static_cast<double>(most_drawn);
        state.counters["rss_rise_MB"] = peak_mb - baseline_mb;
        state.counters["heap_rise_MB"] = peak_heap_mb - baseline_heap_mb;
    }
}

void BM_TopToBottom(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    scroll_table(state, rows, static_cast<float>(rows));
}

void BM_SamePace(benchmark::State& state) {
    scroll_table(state, static_cast<std::size_t>(state.range(0)), 100);
}

} // namespace

BENCHMARK(BM_TopToBottom)->Arg(100)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamePace)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
