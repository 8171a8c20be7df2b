#pragma once
// One running app on the platform: the stage, the clock, input, the screens, the device and
// the renderer, and the frame function that moves them all on. A frame is: input already
// queued is dispatched as it arrives, then the device delivers due positions, the clock
// advances (timers, tweens), the screen manager applies moves, and the tree is drawn when
// something changed. Nothing blocks or sleeps in a frame: a window loop, a test harness or a
// browser's animation frame can all drive `frame`, and a loop that has nothing to draw asks
// `idle_for` how long it may sleep. Where frames are drawn and events come from is the
// Window the back end makes (platform/window.hpp); this file and runtime.cpp name no SDL.

#include "platform/access/description.hpp"
#include "platform/access/focus_navigator.hpp"
#include "platform/anim/clock.hpp"
#include "platform/device/device.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/decode_ahead.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/events.hpp"
#include "platform/input/keyboard.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/window.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct RuntimeOptions {
    bool headless = true;
    std::string window_title = "Calvessa Lumivar";
    /// The desktop's name for the app, given to its window as its class: a launcher entry's
    /// StartupWMClass names it, so the task bar shows the window under the entry. None when
    /// empty.
    std::string window_class;
    /// A PNG for the window's icon; none when empty.
    std::filesystem::path window_icon;
    /// The clock that a frame's spare time is judged by, for decoding ahead and for the pieces
    /// of a screen's build (the steady clock when empty). A test, or a scenario stepped frame
    /// by frame, gives one that stands still, so that what is done in a frame does not hang on
    /// how busy the machine is.
    display::DecodeAhead::Now frame_clock;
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
    [[nodiscard]] Window& window() { return *window_; }
    /// Pictures to decode before they show, in frames with time to spare (a list asks for
    /// the rows that will scroll in next).
    [[nodiscard]] display::DecodeAhead& decode_ahead() { return decode_ahead_; }
    /// The work a frame that decodes ahead stays within, in ms: the rest of a 60 Hz display's
    /// frame is left to what follows (the page's mirror, the browser's compositing). On a slow
    /// processor a picture alone takes longer, and then only frames that drew nothing decode.
    static constexpr double decode_ahead_budget_ms = 6;
    /// The work a frame that builds the next screen in pieces stays within, in ms, counted
    /// from the first input it reads and with the drawing it is to do: the rest of a 60 Hz
    /// display's frame is left to the browser and the page's mirror.
    static constexpr double build_budget_ms = 12;
    [[nodiscard]] bool headless() const { return options_.headless; }

    void set_key_handler(KeyHandler handler) { key_handler_ = std::move(handler); }

    /// What the screen shown means (see access/description.hpp), rebuilt only when what
    /// would be drawn changed since the last one, so asking on a still screen costs nothing.
    [[nodiscard]] const access::Description& description();
    /// Moves on each time the description is rebuilt.
    [[nodiscard]] std::uint64_t description_version() const { return description_version_; }
    /// While this says so, the description marks every control disabled (a move runs).
    void set_controls_disabled(std::function<bool()> disabled) {
        controls_disabled_ = std::move(disabled);
    }
    /// The keyboard focus over the controls: Tab, Enter, Space and the arrows.
    [[nodiscard]] access::FocusNavigator& focus() { return *focus_; }

    // Input, in content points. Each runs its handlers at once, between frames.
    void touch(input::TouchPhase phase, display::Point at, int id = 0);
    void key(input::Key key, input::KeyPhase phase, std::string name = {}, bool shift = false);
    void wheel(display::Point at, float steps);
    void type_text(const std::string& text);
    void compose_text(const std::string& composition);
    void edit_key(input::EditKey key);

    /// Gives typed text to `receiver` until the focus goes elsewhere (null takes it away).
    void set_keyboard_focus(const std::shared_ptr<input::TextReceiver>& receiver);
    [[nodiscard]] std::shared_ptr<input::TextReceiver> keyboard_focus() const {
        return keyboard_focus_.lock();
    }

    /// One frame of `dt_ms`: moves the app on, then draws when something happened since the
    /// last drawn frame (input, a timer fired, a tween or transition running, a position
    /// update, a move, `request_redraw`) and what would be drawn differs from what was.
    /// Then, with time to spare (or when it drew nothing and no finger is down), it decodes
    /// pictures asked for ahead. Returns whether it drew. Every main loop runs this.
    bool frame(double dt_ms);
    /// How long (in ms of the app's clock) nothing will change unless input arrives: 0 when
    /// the next frame has to draw or pictures wait to be decoded ahead (with no finger down),
    /// the time to the next
    /// timer, tween start or queued position update, or nothing when only input can change
    /// what is shown.
    [[nodiscard]] std::optional<double> idle_for() const;
    /// Marks what is shown as changed, for changes made outside input, timers and tweens.
    void request_redraw() { redraw_ = true; }
    /// The window lost what it showed (exposed, resized): the next frame draws in any case.
    void window_pixels_lost() {
        redraw_ = true;
        pixels_lost_ = true;
    }
    /// Frames drawn so far.
    [[nodiscard]] std::uint64_t frames_drawn() const { return frames_drawn_; }

    /// Moves the app on by `dt_ms` without drawing.
    void step(double dt_ms);
    /// Draws the current state.
    void draw();
    /// Writes the current state to a PNG file.
    bool save_png(const std::filesystem::path& file);

    /// In a window: runs frames in real time until the app asks to exit or the window is
    /// closed, sleeping until the next event while nothing changes; the clock then catches up
    /// by whole frames. `on_frame` runs after each frame, drawn or not; it returns
    /// false to stop.
    void run_window_loop(const std::function<bool()>& on_frame = {});
    /// Reads pending window events and turns them into input. True while the window is open.
    bool pump_window_events();
    /// One frame of a scripted run: headless, moves the app on by `dt_ms` (and decodes
    /// pictures asked for ahead as `frame` does); in a window, also
    /// reads window events, draws when the frame changed and waits out the frame in real time
    /// so it can be watched.
    void play_frame(double dt_ms);

private:
    void react_to_unhandled_key(const input::KeyEvent& event);
    bool step_and_draw(double dt_ms);

    device::Device& device_;
    RuntimeOptions options_;
    std::unique_ptr<Window> window_;
    display::Stage stage_;
    std::unique_ptr<display::Assets> assets_;
    anim::Clock clock_;
    input::TouchDispatcher touches_;
    std::unique_ptr<scenes::SceneManager> scenes_;
    display::DecodeAhead decode_ahead_;
    KeyHandler key_handler_;
    std::function<bool()> controls_disabled_;
    std::optional<access::Description> description_;
    std::uint64_t description_digest_ = 0;
    bool description_disabled_ = false;
    std::uint64_t description_version_ = 0;
    std::unique_ptr<access::FocusNavigator> focus_;
    std::weak_ptr<input::TextReceiver> keyboard_focus_;
    // Something happened since the last frame drawn: the next frame compares digests.
    bool redraw_ = true;
    // The window lost what it showed: the next frame draws whatever the digest says.
    bool pixels_lost_ = false;
    std::optional<std::uint64_t> drawn_digest_;
    // When the frame under way began: as its input was read, or as it began to move on.
    std::optional<display::DecodeAhead::Clock::time_point> frame_begun_;
    bool in_frame_ = false;
    double last_draw_ms_ = 0; // by the frame clock
    std::uint64_t deliveries_seen_ = 0;
    std::uint64_t frames_drawn_ = 0;
};

} // namespace platform
