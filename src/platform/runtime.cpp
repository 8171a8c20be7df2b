#include "platform/runtime.hpp"

#include "platform/log.hpp"
#include "platform/render/frame_digest.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

using input::Key;
using input::KeyPhase;
using input::TouchPhase;

Runtime::Runtime(device::Device& device, RuntimeOptions options)
    : device_(device), options_(std::move(options)),
      renderer_(options_.headless
                    ? render::Renderer::offscreen(device.profile().window_width,
                                                  device.profile().window_height)
                    : render::Renderer::window(options_.window_title, device.profile().window_width,
                                               device.profile().window_height)),
      stage_(renderer_->width(), renderer_->height(), device.profile().status_bar_height),
      assets_(std::make_unique<display::Assets>(device.resource_dir(), stage_.scale())),
      touches_(stage_.root_ptr()), scenes_(std::make_unique<scenes::SceneManager>(stage_, clock_)),
      focus_(std::make_unique<access::FocusNavigator>(*this)) {
    if (!options_.headless)
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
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
    if (!options_.headless) {
        if (receiver) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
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
}

const access::Description& Runtime::description() {
    // With nothing happened since the last frame drawn, that frame's digest is the tree's.
    const std::uint64_t digest =
        !redraw_ && drawn_digest_ ? *drawn_digest_ : render::frame_digest(stage_);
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
    renderer_->draw(stage_);
}

bool Runtime::frame(double dt_ms) {
    step(dt_ms);
    if (!redraw_)
        return false;
    // Something happened; it may not show (a timer that only stores, a fix on a screen
    // without a map), and then the target already holds this frame.
    const std::uint64_t digest = render::frame_digest(stage_);
    if (!pixels_lost_ && drawn_digest_ == digest) {
        redraw_ = false;
        return false;
    }
    draw();
    drawn_digest_ = digest;
    return true;
}

std::optional<double> Runtime::idle_for() const {
    if (redraw_ || scenes_->transition_running() || device_.deliveries() != deliveries_seen_)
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
    return renderer_->save_png(file);
}

namespace {

std::optional<Key> hardware_key(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::back;
    case SDLK_F1:
    case SDLK_MENU:
        return Key::menu;
    case SDLK_VOLUMEUP:
        return Key::volume_up;
    case SDLK_VOLUMEDOWN:
        return Key::volume_down;
    case SDLK_TAB:
        return Key::tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::enter;
    case SDLK_SPACE:
        return Key::space;
    case SDLK_UP:
        return Key::up;
    case SDLK_DOWN:
        return Key::down;
    default:
        return std::nullopt;
    }
}

std::optional<input::EditKey> edit_key_of(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return input::EditKey::backspace;
    case SDLK_DELETE:
        return input::EditKey::delete_forward;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return input::EditKey::enter;
    case SDLK_LEFT:
        return input::EditKey::left;
    case SDLK_RIGHT:
        return input::EditKey::right;
    case SDLK_HOME:
        return input::EditKey::home;
    case SDLK_END:
        return input::EditKey::end;
    default:
        return std::nullopt;
    }
}

} // namespace

void Runtime::play_frame(double dt_ms) {
    if (headless()) {
        step(dt_ms);
        return;
    }
    pump_window_events();
    frame(dt_ms);
    SDL_Delay(static_cast<Uint32>(dt_ms));
}

bool Runtime::pump_window_events() {
    if (options_.headless)
        return true;
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(renderer_->sdl_window(), &window_w, &window_h);
    // Mouse coordinates are in window points; the renderer works in pixels.
    const float px = static_cast<float>(renderer_->width()) / static_cast<float>(window_w);
    const float py = static_cast<float>(renderer_->height()) / static_cast<float>(window_h);
    const auto content = [&](float x, float y) { return stage_.to_content({x * px, y * py}); };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // Exposed, resized, shown: the window's pixels may be gone.
            redraw_ = true;
            pixels_lost_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                renderer_->resized(e.window.data1, e.window.data2);
                stage_.resize(renderer_->width(), renderer_->height());
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouse_down_ = true;
                touch(TouchPhase::began,
                      content(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse_down_)
                touch(TouchPhase::moved,
                      content(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
                mouse_down_ = false;
                touch(TouchPhase::ended,
                      content(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            wheel(content(static_cast<float>(mx), static_cast<float>(my)), e.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                                     : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                              : TouchPhase::moved;
            // Finger ids above the mouse's 0.
            touch(phase,
                  content(e.tfinger.x * static_cast<float>(window_w),
                          e.tfinger.y * static_cast<float>(window_h)),
                  static_cast<int>(e.tfinger.fingerId % 1000) + 1);
            break;
        }
        case SDL_TEXTINPUT:
            if (keyboard_focus_.lock())
                type_text(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (keyboard_focus_.lock())
                compose_text(e.edit.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto phase = e.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up;
            const SDL_Keycode code = e.key.keysym.sym;
            const bool typing = static_cast<bool>(keyboard_focus_.lock());
            // While typing, Escape and Menu still act, and Tab and the arrows still move the
            // focus; every other key edits.
            const bool passes = code == SDLK_ESCAPE || code == SDLK_F1 || code == SDLK_TAB ||
                                code == SDLK_UP || code == SDLK_DOWN;
            if (typing && !passes) {
                if (phase == KeyPhase::down) {
                    if (const auto edit = edit_key_of(code))
                        edit_key(*edit);
                }
                break;
            }
            if (e.key.repeat != 0)
                break;
            if (const auto hw = hardware_key(code)) {
                key(*hw, phase, {}, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            } else {
                key(Key::other, phase, SDL_GetKeyName(code));
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void Runtime::run_window_loop(const std::function<bool()>& on_frame) {
    constexpr double frame_ms = anim::Clock::frame_ms;
    // Long gaps while something moves (a paused process, a debugger) are cut to this many
    // frames, so animations do not jump; an idle wait is caught up in full.
    constexpr double longest_busy_step = 3;
    // Without anything due the loop still wakes now and then; a wake-up draws nothing.
    constexpr double longest_sleep_ms = 1000;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto real_ms = [frequency] {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / frequency;
    };
    // The real time the clock has caught up to; it moves in whole frames.
    double ticked = real_ms();
    bool busy = true;
    while (!device_.exit_requested()) {
        if (!pump_window_events())
            break;
        double frames = std::floor((real_ms() - ticked) / frame_ms);
        if (frames >= 1) {
            ticked += frames * frame_ms;
            if (busy)
                frames = std::min(frames, longest_busy_step);
            frame(frames * frame_ms);
            if (on_frame && !on_frame())
                break;
        }
        if (device_.exit_requested())
            break;
        const std::optional<double> idle = idle_for();
        busy = idle && *idle <= 0;
        double wake = ticked + longest_sleep_ms;
        if (idle) {
            const double whole = std::max(1.0, std::ceil(*idle / frame_ms - 1e-6));
            wake = std::min(wake, ticked + whole * frame_ms);
        }
        const double wait = wake - real_ms();
        // Returns early when an event arrives; the event stays queued for the pump.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::max(0.0, wait))));
    }
}

} // namespace platform
