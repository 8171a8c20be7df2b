#pragma once
// What the frame core needs of the place it draws to and takes input from: a window with its
// event queue, or a picture in memory for a headless run. The back end linked into the program
// (platform_sdl) makes it; the core never names a renderer or a window system's events.

#include "platform/display/stage.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class Runtime;
struct RuntimeOptions;

class Window {
public:
    virtual ~Window() = default;

    /// The drawing target's size in pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Clears to the stage's background, draws the tree and shows it.
    virtual void draw(const display::Stage& stage) = 0;
    /// Writes the last frame drawn to a PNG file; false (and a log line) on failure.
    [[nodiscard]] virtual bool save_png(const std::filesystem::path& file) const = 0;
    /// Typed text is wanted (a text field has the focus) or no longer is.
    virtual void want_text_input(bool wanted) = 0;
    /// Turns the pending events into `runtime`'s input. False once the window is closed.
    virtual bool pump_events(Runtime& runtime) = 0;
    /// Runs `runtime`'s frames in real time; see Runtime::run_window_loop.
    virtual void run_loop(Runtime& runtime, const std::function<bool()>& on_frame) = 0;
    /// Lets `ms` of real time pass, so that a scripted run in a window can be watched.
    virtual void wait(double ms) = 0;
};

/// The window, or the offscreen picture when `options` ask for a headless run, of `width` by
/// `height` points. Defined by the back end; throws std::runtime_error (with the reason and the
/// fix) when none can be made.
[[nodiscard]] std::unique_ptr<Window> make_window(const RuntimeOptions& options, int width,
                                                  int height);

} // namespace platform
