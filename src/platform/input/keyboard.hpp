#pragma once
// The receiver of typed text while it has the keyboard focus (a text field).

#include <string>

namespace platform::input {

enum class EditKey { backspace, delete_forward, enter, left, right, home, end };

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    /// Committed text, UTF-8.
    virtual void on_text_input(const std::string& text) = 0;
    /// The text being composed by an input method, not yet committed (empty when done).
    virtual void on_text_editing(const std::string& composition) = 0;
    virtual void on_edit_key(EditKey key) = 0;
    /// The receiver has just been given the focus.
    virtual void on_focus_gained() {}
    /// The focus went elsewhere.
    virtual void on_focus_lost() {}
};

} // namespace platform::input
