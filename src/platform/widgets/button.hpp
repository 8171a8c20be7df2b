#pragma once
// A button drawn with a normal and a pressed picture. It takes the touch focus when pressed,
// so it hears every later phase of that touch wherever the finger goes. The pressed picture
// is decoded at the first press and shows while the finger stays within 10 points of where the
// touch began and goes off beyond that; `on_release` runs when the touch ends over the button (its
// touch area included). An optional touch area larger than the pictures, invisible, takes touches
// around them. The button consumes its touches and taps. It is placed by its centre; its edges are
// those of its pictures, not of its touch area.

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/input/events.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Runtime;
}

namespace platform::widgets {

class Button;

struct ButtonEvent {
    /// The touch as the button received it; `touch.target` is the button. A button inside a
    /// table or scroll view hands it on with `take_touch(event.touch)`.
    const input::TouchEvent& touch;
    Button& button;
    [[nodiscard]] input::TouchPhase phase() const { return touch.phase; }
};

struct ButtonOptions {
    std::string image;
    /// Empty shows the normal picture while pressed.
    std::string pressed_image;
    /// 0 takes the picture's own size.
    float width = 0;
    float height = 0;
    /// A larger touch area centred on the button; 0 keeps the button's own size.
    float touch_width = 0;
    float touch_height = 0;
    /// The accessible name; an icon button needs one, a button with a text of its own not.
    std::string label;
    std::function<void(const ButtonEvent&)> on_press;
    std::function<void(const ButtonEvent&)> on_release;
    /// Every phase: began, moved, ended, cancelled.
    std::function<void(const ButtonEvent&)> on_event;
};

class Button final : public display::Group {
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<Button> create(Runtime& runtime, ButtonOptions options);
    Button(Key, Runtime& runtime, ButtonOptions options);

    [[nodiscard]] const char* kind() const override { return "button"; }

    /// Whether the pressed picture shows.
    [[nodiscard]] bool pressed() const { return pressed_; }
    /// Changes the pictures (a toggle's on and off looks); false when a picture cannot load.
    bool set_image(const std::string& path);
    bool set_pressed_image(const std::string& path);
    [[nodiscard]] const std::string& image_path() const { return image_path_; }
    [[nodiscard]] const std::string& pressed_image_path() const { return pressed_path_; }

    void set_touch_area(float width, float height);
    /// The area that takes touches, in the button's own coordinates.
    [[nodiscard]] display::Rect touch_area() const;

    [[nodiscard]] display::Rect local_extent() const override;
    [[nodiscard]] float width() const override { return width_; }
    [[nodiscard]] float height() const override { return height_; }
    [[nodiscard]] bool contains_at(const display::Transform& to_root,
                                   display::Point root_point) const override;

    std::function<void(const ButtonEvent&)> on_press;
    std::function<void(const ButtonEvent&)> on_release;
    std::function<void(const ButtonEvent&)> on_event;

private:
    void attach();
    void handle(const input::TouchEvent& event);
    void show_pressed(bool pressed);
    display::ImagePtr load(const std::string& path);
    void load_pressed_picture();

    Runtime& runtime_;
    std::string image_path_;
    std::string pressed_path_;
    display::ImagePtr normal_;
    display::ImagePtr pressed_picture_;
    float touch_width_;
    float touch_height_;
    bool pressed_ = false;
    bool pressed_loaded_ = false;
};

} // namespace platform::widgets
