#pragma once
// Touch, tap and key events as handlers receive them.

#include "platform/display/geometry.hpp"

#include <memory>
#include <string>

namespace platform::display {
class DisplayObject;
}

namespace platform::input {

class TouchDispatcher;

enum class TouchPhase { began, moved, ended, cancelled };

const char* to_string(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    float x = 0; ///< where the finger is, in content points
    float y = 0;
    float x_start = 0; ///< where this touch began
    float y_start = 0;
    int id = 0;
    /// The object the event is delivered to.
    display::DisplayObject* target = nullptr;
    /// The dispatcher delivering it, through which a handler can focus the touch.
    TouchDispatcher* dispatcher = nullptr;

    /// Sends every later phase of this touch to `object` alone, wherever the finger goes;
    /// null gives the touch back to hit testing.
    void set_focus(const std::shared_ptr<display::DisplayObject>& object) const;
};

struct TapEvent {
    float x = 0;
    float y = 0;
    int num_taps = 1;
    display::DisplayObject* target = nullptr;
};

/// The hardware keys, then the keys that move and use the keyboard focus.
enum class Key { back, menu, volume_up, volume_down, tab, enter, space, up, down, other };
enum class KeyPhase { down, up };

struct KeyEvent {
    Key key = Key::other;
    KeyPhase phase = KeyPhase::down;
    std::string name;   ///< "back", "menu", "volumeUp", "volumeDown" or the key's own name
    bool shift = false; ///< held with Shift (Shift+Tab goes back)
};

} // namespace platform::input
