#pragma once
// One running app on the platform: the stage, the clock, input, the screens, the device and
// the renderer, and the frame function that moves them all on. A frame is: input already
// queued is dispatched as it arrives, then the device delivers due positions, the clock
// advances (timers, tweens), the screen manager applies moves, and the tree is drawn.
// Nothing blocks or sleeps: a window loop, a test harness or a browser's animation frame
// can all drive `frame`.

#include "platform/anim/clock.hpp"
#include "platform/device/device.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/events.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scenes/scene_manager.hpp"

#include <functional>
#include <memory>

namespace platform {

struct RuntimeOptions {
    bool headless = true;
    std::string window_title = "Calvessa Lumivar";
};

class Runtime {
public:
    /// The app-wide key handler; true suppresses the device's own reaction to the key.
    using KeyHandler = std::function<bool(const input::KeyEvent&)>;

    /// Throws std::runtime_error (with the reason and the fix) when no renderer can be made.
    Runtime(device::Device& device, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] device::Device& device() const { return device_; }
    [[nodiscard]] display::Stage& stage() { return stage_; }
    [[nodiscard]] display::Assets& assets() { return *assets_; }
    [[nodiscard]] anim::Clock& clock() { return clock_; }
    [[nodiscard]] input::TouchDispatcher& touches() { return touches_; }
    [[nodiscard]] scenes::SceneManager& scenes() { return *scenes_; }
    [[nodiscard]] render::Renderer& renderer() { return *renderer_; }
    [[nodiscard]] bool headless() const { return options_.headless; }

    void set_key_handler(KeyHandler handler) { key_handler_ = std::move(handler); }

    // Input, in content points. Each runs its handlers at once, between frames.
    void touch(input::TouchPhase phase, display::Point at, int id = 0);
    void key(input::Key key, input::KeyPhase phase, std::string name = {});
    void wheel(display::Point at, float steps);
    void type_text(const std::string& text);
    void compose_text(const std::string& composition);
    void edit_key(input::EditKey key);

    /// Gives typed text to `receiver` until the focus goes elsewhere (null takes it away).
    void set_keyboard_focus(const std::shared_ptr<input::TextReceiver>& receiver);
    [[nodiscard]] std::shared_ptr<input::TextReceiver> keyboard_focus() const {
        return keyboard_focus_.lock();
    }

    /// Moves the app on by `dt_ms` without drawing.
    void step(double dt_ms);
    /// Draws the current state.
    void draw();
    /// Writes the current state to a PNG file.
    bool save_png(const std::filesystem::path& file);

    /// In a window: runs frames in real time until the app asks to exit or the window is
    /// closed. `on_frame` runs after each frame (for scripted runs); it returns false to stop.
    void run_window_loop(const std::function<bool()>& on_frame = {});
    /// Reads pending window events and turns them into input. True while the window is open.
    bool pump_window_events();
    /// One frame of a scripted run: headless, moves the app on by `dt_ms`; in a window, also
    /// reads window events, draws and waits out the frame in real time so it can be watched.
    void play_frame(double dt_ms);

private:
    void react_to_unhandled_key(const input::KeyEvent& event);

    device::Device& device_;
    RuntimeOptions options_;
    std::unique_ptr<render::Renderer> renderer_;
    display::Stage stage_;
    std::unique_ptr<display::Assets> assets_;
    anim::Clock clock_;
    input::TouchDispatcher touches_;
    std::unique_ptr<scenes::SceneManager> scenes_;
    KeyHandler key_handler_;
    std::weak_ptr<input::TextReceiver> keyboard_focus_;
    bool mouse_down_ = false;
};

} // namespace platform
