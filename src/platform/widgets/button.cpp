/*
 * Implements a picture button that swaps between a normal and a pressed image and reports touches
 * to its handlers. Touches enter through the `on_touch` closure set by `attach` and go to
 * `handle`, which updates the picture through `show_pressed` before it runs the handlers. The
 * pressed image is loaded on first need, and the touch area can be larger than the picture.
 */
#include "platform/widgets/button.hpp"

#include "platform/input/touch_dispatcher.hpp"
#include "platform/runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform::widgets {

using input::TouchEvent;
using input::TouchPhase;

// Works in two steps because `attach` needs `shared_from_this`, which cannot be used until a
// shared pointer owns the button.
std::shared_ptr<Button> Button::create(Runtime& runtime, ButtonOptions options) {
    auto button = std::make_shared<Button>(Key{}, runtime, std::move(options));
    button->attach();
    return button;
}

Button::Button(Key, Runtime& runtime, ButtonOptions options)
    : on_press(std::move(options.on_press)), on_release(std::move(options.on_release)),
      on_event(std::move(options.on_event)), runtime_(runtime),
      image_path_(std::move(options.image)), pressed_path_(std::move(options.pressed_image)),
      touch_width_(options.touch_width), touch_height_(options.touch_height) {
    width_ = options.width;
    height_ = options.height;
    semantics.label = std::move(options.label);
    normal_ = load(image_path_);
    // Only the missing dimension is taken from the picture: options of 0 by 40 with a 64 by 32
    // picture give 64 by 40.
    if (normal_ && (width_ <= 0 || height_ <= 0)) {
        width_ = width_ > 0 ? width_ : normal_->width();
        height_ = height_ > 0 ? height_ : normal_->height();
    }
    if (normal_) {
        normal_->set_size(width_, height_);
        insert(normal_);
    }
    // The pressed picture is decoded at the first press: most buttons on a screen are never
    // pressed, and a screen's first frame should not wait for pictures it does not show.
}

void Button::load_pressed_picture() {
    // Set before loading, so an empty path or a failed load is not tried again at each press.
    pressed_loaded_ = true;
    if (pressed_path_.empty())
        return;
    pressed_picture_ = load(pressed_path_);
    if (!pressed_picture_)
        return;
    pressed_picture_->set_size(width_, height_);
    pressed_picture_->visible = false;
    insert(pressed_picture_);
}

display::ImagePtr Button::load(const std::string& path) {
    if (path.empty())
        return nullptr;
    return display::Image::create(runtime_.assets(), path, width_, height_);
}

void Button::attach() {
    // The closure is stored in the button itself, so a strong pointer would keep it alive for
    // good. Locking it for the call keeps the button alive even if a handler drops it.
    const std::weak_ptr<Button> weak = std::static_pointer_cast<Button>(shared_from_this());
    on_touch = [weak](const TouchEvent& event) {
        if (const auto self = weak.lock())
            self->handle(event);
        return true;
    };
    on_tap = [](const input::TapEvent&) { return true; };
}

bool Button::set_image(const std::string& path) {
    auto picture = display::Image::create(runtime_.assets(), path, width_, height_);
    if (!picture)
        return false;
    if (normal_) {
        // The new picture takes the old one's place among the children, so what lay above it still
        // does. A failed load has returned by now with the old picture untouched.
        const std::size_t at = index_of(*normal_);
        remove(*normal_);
        insert(at, picture);
    } else {
        insert(0, picture);
    }
    normal_ = std::move(picture);
    image_path_ = path;
    show_pressed(pressed_);
    return true;
}

bool Button::set_pressed_image(const std::string& path) {
    auto picture = display::Image::create(runtime_.assets(), path, width_, height_);
    if (!picture)
        return false;
    if (pressed_picture_)
        remove(*pressed_picture_);
    pressed_picture_ = std::move(picture);
    insert(pressed_picture_);
    pressed_path_ = path;
    // Stops the first press from loading a picture again over this one.
    pressed_loaded_ = true;
    show_pressed(pressed_);
    return true;
}

void Button::set_touch_area(float width, float height) {
    touch_width_ = width;
    touch_height_ = height;
}

// Centred on the button's origin and never smaller than the picture: a width of 30 with a touch
// width of 44 spans -22 to 22, while `local_extent` stays at -15 to 15.
display::Rect Button::touch_area() const {
    const float w = std::max(width_, touch_width_);
    const float h = std::max(height_, touch_height_);
    return {-w / 2, -h / 2, w, h};
}

display::Rect Button::local_extent() const {
    return {-width_ / 2, -height_ / 2, width_, height_};
}

bool Button::contains_at(const display::Transform& to_root, display::Point root_point) const {
    return touch_area().contains(to_root.inverse().apply(root_point));
}

void Button::show_pressed(bool pressed) {
    pressed_ = pressed;
    if (pressed && !pressed_loaded_)
        load_pressed_picture();
    // Without a pressed picture the normal one stays visible, so the button does not vanish while
    // held.
    if (pressed_picture_) {
        pressed_picture_->visible = pressed;
        if (normal_)
            normal_->visible = !pressed;
    }
}

void Button::handle(const TouchEvent& received) {
    TouchEvent event = received;
    // The target is set on a copy, before the handlers' event is built from it.
    event.target = this;
    const ButtonEvent button_event{event, *this};
    const auto run = [&](const std::function<void(const ButtonEvent&)>& handler) {
        if (handler) {
            const auto copy = handler; // the handler may replace itself
            copy(button_event);
        }
    };
    const float moved = std::hypot(event.x - event.x_start, event.y - event.y_start);
    switch (event.phase) {
    case TouchPhase::began:
        event.set_focus(shared_from_this());
        show_pressed(true);
        run(on_press);
        break;
    case TouchPhase::moved:
        // Sliding beyond the tap slop shows the button released, and coming back within it shows
        // it pressed again.
        show_pressed(moved <= input::TouchDispatcher::tap_slop);
        break;
    case TouchPhase::ended:
        show_pressed(false);
        // Releasing outside the button skips `on_release`, though `on_event` below still hears of
        // it.
        if (contains({event.x, event.y}))
            run(on_release);
        break;
    case TouchPhase::cancelled:
        show_pressed(false);
        break;
    }
    // Runs for each phase, after the picture and the phase's own handler.
    run(on_event);
}

} // namespace platform::widgets
