// One frame of trees of 100, 1 000 and 10 000 objects on the offscreen target, and the time
// from nothing to the app's first frame against a floor program that draws the same first
// frame doing only the unavoidable work.

#include "guide/app_modules.hpp"
#include "guide/shell/app.hpp"
#include "platform/device/device.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

platform::device::DeviceProfile phone() {
    return *platform::device::find_profile("phone");
}

fs::path documents() {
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
        const float x = static_cast<float>((i * 37) % 320), y = static_cast<float>((i * 53) % 480);
        platform::display::ObjectPtr object;
        switch (i % 3) {
        case 0:
            object = platform::display::RectShape::create(30, 20, {0.2f, 0.4f, 0.8f, 0.8f});
            break;
        case 1:
            object = platform::display::Image::create(runtime.assets(), "assets/img/ico_home.png",
                                                      24, 24);
            if (!object)
                object = platform::display::RectShape::create(24, 24, {0.8f, 0.4f, 0.2f, 1});
            break;
        default:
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

// What the first frame of the home screen shows: the picture files and the texts (font file,
// pixel size, text), read from the tree the app drew.
struct FirstFrame {
    std::vector<fs::path> pictures;
    struct Line {
        fs::path font;
        int pixel_size;
        std::string text;
    };
    std::vector<Line> texts;
};

void collect_shown(const platform::display::DisplayObject& object, float parent_alpha,
                   platform::display::Assets& assets, FirstFrame& out) {
    const float alpha = parent_alpha * object.alpha;
    if (!object.visible || alpha <= 0)
        return;
    if (const auto* group = dynamic_cast<const platform::display::Group*>(&object)) {
        for (const auto& child : group->children())
            collect_shown(*child, alpha, assets, out);
    } else if (const auto* image = dynamic_cast<const platform::display::Image*>(&object)) {
        out.pictures.push_back(assets.resolve_picture(image->path()));
    } else if (const auto* text = dynamic_cast<const platform::display::Text*>(&object)) {
        if (!text->text().empty())
            out.texts.push_back(
                {assets.resource_dir() / "fonts" / (text->font_face() + ".ttf"),
                 static_cast<int>(std::lround(text->font_size() * assets.display_scale())),
                 text->text()});
    }
}

struct AppRun {
    double ms = 0;
    FirstFrame shown;
    int decoded = 0;
    int rasterised = 0;
};

AppRun app_first_frame() {
    AppRun run;
    const auto start = std::chrono::steady_clock::now();
    platform::device::RecordingDevice device(phone(), CALVESSA_BENCH_RESOURCES, documents());
    platform::Runtime runtime(device, {.headless = true});
    guide::shell::App app(runtime, guide::app_modules());
    runtime.frame(platform::anim::Clock::frame_ms);
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    collect_shown(runtime.stage().root(), 1, runtime.assets(), run.shown);
    run.decoded = runtime.assets().pictures_decoded();
    run.rasterised = runtime.assets().texts_rasterised();
    return run;
}

// Only the unavoidable work of the same first frame: SDL, a software target of the same
// size, the pictures shown decoded and drawn, each font opened at each size it is used in,
// the texts shown rasterised and drawn, one present.
double floor_first_frame_ms(const FirstFrame& shown) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Init(0);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const auto draw = [renderer](SDL_Surface* pixels) {
        if (pixels == nullptr)
            return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
        const SDL_Rect at{0, 0, pixels->w, pixels->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(pixels);
    };
    for (const auto& picture : shown.pictures)
        draw(IMG_Load(picture.c_str()));
    if (TTF_WasInit() == 0)
        TTF_Init();
    std::map<std::pair<fs::path, int>, TTF_Font*> fonts;
    for (const auto& line : shown.texts) {
        auto& font = fonts[{line.font, line.pixel_size}];
        if (font == nullptr)
            font = TTF_OpenFont(line.font.c_str(), line.pixel_size);
        draw(TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255}));
    }
    SDL_RenderPresent(renderer);
    const auto end = std::chrono::steady_clock::now();
    for (const auto& [key, font] : fonts)
        TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Both in one run, alternating, so the ratio compares like with like on a noisy machine.
void BM_StartupToFirstFrame(benchmark::State& state) {
    const FirstFrame shown = app_first_frame().shown; // also warms the file cache
    double app_total = 0, floor_total = 0;
    AppRun last;
    for (auto _ : state) {
        floor_total += floor_first_frame_ms(shown);
        last = app_first_frame();
        app_total += last.ms;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["app_ms"] = app_total / n;
    state.counters["floor_ms"] = floor_total / n;
    state.counters["ratio"] = app_total / floor_total;
    state.counters["pictures_shown"] = static_cast<double>(shown.pictures.size());
    state.counters["pictures_decoded"] = last.decoded;
    state.counters["texts_shown"] = static_cast<double>(shown.texts.size());
    state.counters["texts_rasterised"] = last.rasterised;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
