/*
 * Each test gets its own folder, filled with pictures before the device and the Runtime are built
 * on it and removed after both are gone. The helpers pass touches to the Runtime and step it by
 * whole frames, so a test decides how many frames lie between two touches.
 */
#pragma once
// A headless Runtime over a temporary resource folder holding a few plain pictures and the
// build's fonts, with helpers that drive touches frame by frame.

#include "platform/device/device.hpp"
#include "platform/runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::widgets::testing {

namespace fs = std::filesystem;

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = fs::temp_directory_path() / "widgets-XXXXXX";
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable buffer, and pattern holds the real path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code form reports failure without throwing, which a destructor must not do.
        // The fonts symlink is removed as a link; its target stays.
        fs::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// Writes a picture of one colour with a darker frame, so its edges show in the gallery.
inline void write_png(const fs::path& file, int width, int height, SDL_Color fill) {
    fs::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const Uint32 frame = SDL_MapRGBA(surface->format, fill.r / 2, fill.g / 2, fill.b / 2, 255);
    SDL_FillRect(surface, nullptr, frame);
    // The inner rectangle leaves a border two pixels wide, so a 120 by 60 picture has a 116 by 56
    // centre. Both sides must be larger than 4.
    const SDL_Rect inner{2, 2, width - 4, height - 4};
    SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        fs::create_directory_symlink(WIDGETS_TEST_FONTS, folder_.path() / "fonts");
        write_png(folder_.path() / "assets/img/button.png", 120, 60, {40, 110, 200, 255});
        write_png(folder_.path() / "assets/img/button_press.png", 120, 60, {230, 140, 30, 255});
        write_png(folder_.path() / "assets/img/small.png", 48, 48, {60, 170, 90, 255});
        device_ = std::make_unique<device::RecordingDevice>(device::DeviceProfile{}, folder_.path(),
                                                            folder_.path());
        runtime_ = std::make_unique<Runtime>(*device_, RuntimeOptions{.headless = true});
    }

    Runtime& runtime() { return *runtime_; }
    display::Group& root() { return runtime_->stage().root(); }

    void touch(input::TouchPhase phase, float x, float y, int id = 0) {
        runtime_->touch(phase, {x, y}, id);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_->step(anim::Clock::frame_ms);
    }
    void wait(double ms) {
        // Adding 0.5 before the cast rounds to the nearest frame: a wait worth 2.6 frames steps 3,
        // and one worth 0.4 steps none.
        const int count = static_cast<int>(ms / anim::Clock::frame_ms + 0.5);
        frames(count);
    }
    /// A finger down at (x1, y1), moved to (x2, y2) in `steps` moves one frame apart, lifted
    /// there unless `lift` is false.
    void drag(float x1, float y1, float x2, float y2, int steps = 10, bool lift = true) {
        touch(input::TouchPhase::began, x1, y1);
        // With 10 steps the first move is at t = 0.1 and the last at t = 1, the end point. A frame
        // runs before each move but none between the last move and the lift.
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch(input::TouchPhase::moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        if (lift)
            touch(input::TouchPhase::ended, x2, y2);
    }
    void tap(float x, float y) {
        touch(input::TouchPhase::began, x, y);
        frames(1);
        touch(input::TouchPhase::ended, x, y);
    }

private:
    // Members are destroyed in reverse order, so the Runtime goes before the device it was built
    // on, and the folder goes last.
    TemporaryFolder folder_;
    std::unique_ptr<device::RecordingDevice> device_;
    std::unique_ptr<Runtime> runtime_;
};

} // namespace platform::widgets::testing
