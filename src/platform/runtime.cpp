#include "platform/runtime.hpp"

#include "platform/display/frame_digest.hpp"
#include "platform/log.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

using input::Key;
using input::KeyPhase;
using input::TouchPhase;

Runtime::Runtime(device::Device& device, RuntimeOptions options)
    : device_(device), options_(std::move(options)),
      window_(make_window(options_, device.profile().window_width, device.profile().window_height)),
      stage_(window_->width(), window_->height(), device.profile().status_bar_height),
      assets_(std::make_unique<display::Assets>(device.resource_dir(), stage_.scale())),
      touches_(stage_.root_ptr()), scenes_(std::make_unique<scenes::SceneManager>(stage_, clock_)),
      decode_ahead_(*assets_, options_.frame_clock),
      focus_(std::make_unique<access::FocusNavigator>(*this)) {
    scenes_->pace_builds(
        {.now = [this] { return decode_ahead_.now(); },
         .frame_begun = [this] { return frame_begun_.value_or(decode_ahead_.now()); },
         .budget_ms = build_budget_ms,
         // A frame that will draw has the time its last drawing took the less.
         .drawing_ms = [this] { return redraw_ ? last_draw_ms_ : 0.0; }});
}

Runtime::~Runtime() {
    // Screens first: their handlers may still reach the stage, the clock and the assets.
    scenes_.reset();
    focus_.reset();
    stage_.root().remove_all();
    assets_.reset();
}

void Runtime::touch(TouchPhase phase, display::Point at, int id) {
    redraw_ = true;
    touches_.touch(phase, at, id);
}

void Runtime::wheel(display::Point at, float steps) {
    redraw_ = true;
    touches_.wheel(at, steps);
}

void Runtime::key(Key key, KeyPhase phase, std::string name, bool shift) {
    redraw_ = true;
    input::KeyEvent event{key, phase, std::move(name), shift};
    if (event.name.empty()) {
        switch (key) {
        case Key::back:
            event.name = "back";
            break;
        case Key::menu:
            event.name = "menu";
            break;
        case Key::volume_up:
            event.name = "volumeUp";
            break;
        case Key::volume_down:
            event.name = "volumeDown";
            break;
        case Key::tab:
            event.name = "tab";
            break;
        case Key::enter:
            event.name = "enter";
            break;
        case Key::space:
            event.name = "space";
            break;
        case Key::up:
            event.name = "up";
            break;
        case Key::down:
            event.name = "down";
            break;
        case Key::other:
            event.name = "other";
            break;
        }
    }
    if (access::FocusNavigator::handles(key)) {
        focus_->key(event);
        return;
    }
    if (key_handler_) {
        const auto handler = key_handler_;
        if (handler(event))
            return;
    }
    react_to_unhandled_key(event);
}

void Runtime::react_to_unhandled_key(const input::KeyEvent& event) {
    if (event.phase == KeyPhase::up && event.key == Key::back)
        device_.request_exit();
    if (event.phase == KeyPhase::down && event.key == Key::volume_up)
        device_.set_volume(device_.volume() + 0.1f);
    if (event.phase == KeyPhase::down && event.key == Key::volume_down)
        device_.set_volume(device_.volume() - 0.1f);
}

void Runtime::set_keyboard_focus(const std::shared_ptr<input::TextReceiver>& receiver) {
    const auto previous = keyboard_focus_.lock();
    if (previous == receiver)
        return;
    keyboard_focus_ = receiver;
    redraw_ = true;
    if (previous)
        previous->on_focus_lost();
    if (receiver)
        receiver->on_focus_gained();
    if (!options_.headless)
        window_->want_text_input(receiver != nullptr);
}

void Runtime::type_text(const std::string& text) {
    redraw_ = true;
    if (const auto receiver = keyboard_focus_.lock())
        receiver->on_text_input(text);
}

void Runtime::compose_text(const std::string& composition) {
    redraw_ = true;
    if (const auto receiver = keyboard_focus_.lock())
        receiver->on_text_editing(composition);
}

void Runtime::edit_key(input::EditKey key) {
    redraw_ = true;
    if (const auto receiver = keyboard_focus_.lock())
        receiver->on_edit_key(key);
}

void Runtime::step(double dt_ms) {
    device_.update(clock_.now() + std::max(0.0, dt_ms));
    if (device_.deliveries() != deliveries_seen_) {
        deliveries_seen_ = device_.deliveries();
        redraw_ = true;
    }
    if (clock_.advance(dt_ms))
        redraw_ = true;
    if (scenes_->update())
        redraw_ = true;
    focus_->follow();
    // A step taken on its own (a scenario's) ends the frame its input began.
    if (!in_frame_)
        frame_begun_.reset();
}

const access::Description& Runtime::description() {
    // With nothing happened since the last frame drawn, that frame's digest is the tree's.
    const std::uint64_t digest =
        !redraw_ && drawn_digest_ ? *drawn_digest_ : display::frame_digest(stage_);
    const bool disabled = controls_disabled_ && controls_disabled_();
    if (!description_ || digest != description_digest_ || disabled != description_disabled_) {
        description_ = access::describe(stage_, disabled);
        description_digest_ = digest;
        description_disabled_ = disabled;
        ++description_version_;
    }
    return *description_;
}

void Runtime::draw() {
    redraw_ = false;
    pixels_lost_ = false;
    drawn_digest_.reset(); // drawn without a digest: the next frame compares with nothing
    ++frames_drawn_;
    const auto begun = decode_ahead_.now();
    window_->draw(stage_);
    last_draw_ms_ = std::chrono::duration<double, std::milli>(decode_ahead_.now() - begun).count();
}

bool Runtime::frame(double dt_ms) {
    const auto begun = frame_begun_.value_or(decode_ahead_.now());
    frame_begun_ = begun;
    in_frame_ = true;
    const bool drew = step_and_draw(dt_ms);
    in_frame_ = false;
    // A frame between two moves of a finger draws nothing but is not idle: the next move
    // must not wait for a picture. Nor is one in which the next screen is built in pieces.
    decode_ahead_.run(begun, decode_ahead_budget_ms,
                      !drew && !touches_.any_active() && !scenes_->building());
    frame_begun_.reset();
    return drew;
}

bool Runtime::step_and_draw(double dt_ms) {
    step(dt_ms);
    if (!redraw_)
        return false;
    // Something happened; it may not show (a timer that only stores, a fix on a screen
    // without a map), and then the target already holds this frame.
    const std::uint64_t digest = display::frame_digest(stage_);
    if (!pixels_lost_ && drawn_digest_ == digest) {
        redraw_ = false;
        return false;
    }
    draw();
    drawn_digest_ = digest;
    return true;
}

std::optional<double> Runtime::idle_for() const {
    if (redraw_ || scenes_->transition_running() || scenes_->building() ||
        device_.deliveries() != deliveries_seen_ ||
        (decode_ahead_.waiting() && !touches_.any_active()))
        return 0.0;
    std::optional<double> idle = clock_.idle_for();
    if (const auto next = device_.next_update_at()) {
        const double until = std::max(0.0, *next - clock_.now());
        if (!idle || until < *idle)
            idle = until;
    }
    return idle;
}

bool Runtime::save_png(const std::filesystem::path& file) {
    draw();
    return window_->save_png(file);
}

void Runtime::play_frame(double dt_ms) {
    if (headless()) {
        const auto begun = decode_ahead_.now();
        step(dt_ms);
        // Nothing is drawn here: the frame has the time a drawn one would leave.
        decode_ahead_.run(begun, decode_ahead_budget_ms, false);
        return;
    }
    pump_window_events();
    frame(dt_ms);
    window_->wait(dt_ms);
}

bool Runtime::pump_window_events() {
    if (options_.headless)
        return true;
    if (!frame_begun_)
        frame_begun_ = decode_ahead_.now();
    return window_->pump_events(*this);
}

void Runtime::run_window_loop(const std::function<bool()>& on_frame) {
    window_->run_loop(*this, on_frame);
}

} // namespace platform
