// One frame of trees of 100, 1 000 and 10 000 objects on the offscreen target, and the time
// from nothing to the app's first frame against a bare program that only starts SDL, makes
// the same renderer and presents one frame.

#include "guide/app_modules.hpp"
#include "guide/shell/app.hpp"
#include "platform/device/device.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

platform::device::DeviceProfile phone() {
    return *platform::device::find_profile("phone");
}

fs::path documents() {
    // The directory is left in place between runs, and creating it again does nothing when it
    // exists.
    const auto dir = fs::temp_directory_path() / "calvessa-bench-documents";
    fs::create_directories(dir);
    return dir;
}

void BM_FrameOfTree(benchmark::State& state) {
    platform::device::RecordingDevice device(phone(), CALVESSA_BENCH_RESOURCES, documents());
    platform::Runtime runtime(device, {.headless = true});
    auto& layer = runtime.stage().screen_layer();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // The strides share no factor with 320 or 480, so x and y run through every whole value
        // before repeating: i = 10 lands at (50, 50). The pair comes round every 960 objects, so
        // object 960 lies on object 0, and 10 000 objects lie about ten deep.
        const float x = static_cast<float>((i * 37) % 320), y = static_cast<float>((i * 53) % 480);
        platform::display::ObjectPtr object;
        switch (i % 3) {
        case 0:
            object = platform::display::RectShape::create(30, 20, {0.2f, 0.4f, 0.8f, 0.8f});
            break;
        case 1:
            object = platform::display::Image::create(runtime.assets(), "assets/img/ico_home.png",
                                                      24, 24);
            // A picture that could not be made gives way to a plain rectangle of the same size, so
            // the tree keeps its count and the lines below have an object to place.
            if (!object)
                object = platform::display::RectShape::create(24, 24, {0.8f, 0.4f, 0.2f, 1});
            break;
        default:
            // The labels repeat after 50, so a tree of 1 000 has 333 texts but only 50 different
            // strings.
            object = platform::display::Text::create(
                runtime.assets(), {.text = "Spot " + std::to_string(i % 50), .size = 12});
        }
        object->x = x;
        object->y = y;
        layer.insert(object);
    }
    runtime.draw(); // the first draw makes the textures; the frames after reuse them
    for (auto _ : state) {
        runtime.step(platform::anim::Clock::frame_ms);
        runtime.draw();
    }
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameOfTree)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

double bare_sdl_first_frame_ms() {
    const auto start = std::chrono::steady_clock::now();
    // No subsystem is started: the software renderer draws into a surface in memory and needs no
    // window.
    SDL_Init(0);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // The clock is read before the clean-up, so only the way to the first frame counts.
    const auto end = std::chrono::steady_clock::now();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double app_first_frame_ms() {
    const auto start = std::chrono::steady_clock::now();
    platform::device::RecordingDevice device(phone(), CALVESSA_BENCH_RESOURCES, documents());
    platform::Runtime runtime(device, {.headless = true});
    guide::shell::App app(runtime, guide::app_modules());
    runtime.step(platform::anim::Clock::frame_ms);
    runtime.draw();
    // Read while the app, runtime and device still stand; they are torn down on return, in reverse
    // order, outside this figure.
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Both in one run, alternating, so the ratio compares like with like.
void BM_StartupToFirstFrame(benchmark::State& state) {
    double app_total = 0, bare_total = 0;
    for (auto _ : state) {
        bare_total += bare_sdl_first_frame_ms();
        app_total += app_first_frame_ms();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["app_ms"] = app_total / n;
    state.counters["bare_sdl_ms"] = bare_total / n;
    // A ratio of sums, so long starts weigh more: app 30 and 50 ms against bare 10 and 30 ms gives
    // 80 / 40 = 2.
    state.counters["ratio"] = app_total / bare_total;
}
// The benchmark's own time column covers both starts and their teardown; the counters tell them
// apart.
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
