#pragma once
// The phone's keyboard for the app's text field: while a field has the keyboard focus, the
// page's hidden input (page/keyboard.js) lies over it and holds the focus, so that a phone
// raises its keyboard; what is typed there comes back as the edits the desktop's keyboard
// gives (committed text and editing keys). When the field loses the focus the input lets go
// and the keyboard goes down.

#include "platform/runtime.hpp"

#include <memory>
#include <string>

namespace platform::widgets {
class TextField;
}

namespace web {

class TextEntry {
public:
    explicit TextEntry(platform::Runtime& runtime) : runtime_(runtime) {}

    /// Hands the edits typed since the last frame to the focused field.
    void deliver_edits();
    /// Follows the focus after a frame: claims the page's input for a newly focused field (or
    /// one whose text the app replaced or that moved), releases it when no field has it.
    void follow_focus();

private:
    void claim(const platform::widgets::TextField& field);

    platform::Runtime& runtime_;
    std::weak_ptr<platform::input::TextReceiver> claimed_;
    bool holding_ = false;
    // What the field held after the last edits the page sent: a different text means the app
    // replaced it, and the page's input is given the new one.
    std::string known_text_;
    bool delivered_ = false;
    platform::display::Rect known_place_{};
};

} // namespace web
