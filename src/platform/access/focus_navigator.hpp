#pragma once
// The keyboard focus over the screen's controls, as the accessibility description lists
// them: Tab and Shift+Tab move it in reading order (round the end), Enter and Space act as a
// tap at the focused control's centre, Up and Down move between the rows of a list and scroll
// it when the next row is out of sight. A text field that takes the focus takes typing too.
// The ring that shows the focus is drawn in front of everything, one look on every screen,
// and follows its control as it scrolls; it goes when the control goes.

#include "platform/display/shapes.hpp"
#include "platform/input/events.hpp"

#include <memory>
#include <optional>

namespace platform {
class Runtime;
}

namespace platform::access {

class FocusNavigator {
public:
    explicit FocusNavigator(Runtime& runtime);
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// Whether the key is one of the focus's; it then acts on a key down.
    static bool handles(input::Key key);
    void key(const input::KeyEvent& event);

    /// The focused control, or null.
    [[nodiscard]] std::shared_ptr<display::DisplayObject> focused() const {
        return focused_.lock();
    }
    /// Focuses `object` (a control of the description), or clears the focus with null.
    void focus(const std::shared_ptr<display::DisplayObject>& object);

    /// Keeps the ring on the focused control, and drops a focus whose control no longer
    /// shows. Called once a frame; costs nothing without a focus.
    void follow();

    /// The ring's object on the display root (for tests and screenshots).
    [[nodiscard]] const display::DisplayObject& ring() const { return *ring_; }

private:
    void move(int direction);
    void activate();
    void move_in_list(int direction);
    void place_ring(const display::Rect& bounds);

    Runtime& runtime_;
    std::weak_ptr<display::DisplayObject> focused_;
    std::shared_ptr<display::CustomShape> ring_;
};

} // namespace platform::access
