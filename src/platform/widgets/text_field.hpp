#pragma once
// One line of text input. A touch on the field gives it the keyboard focus (through the
// Runtime, which then sends it typed text, input-method compositions and editing keys); the
// focus can also be given and taken from code. The text is UTF-8: the cursor and Backspace
// move over whole characters, and a composition in progress shows at the cursor, underlined,
// until it is committed. Line breaks and other control characters are dropped.
//
// The listener hears `began` when the field gains the focus, `editing` after each change of
// the text by the user (not by `set_text`), `ended` when it loses the focus and `submitted`
// on Enter (the focus stays; the caller takes it when it wants). The field draws the
// placeholder while its text is empty, shifts its text sideways to keep the cursor in sight,
// and can go without a background of its own. It is placed by its centre; it consumes the
// touches and taps it receives.

#include "platform/anim/timers.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input/keyboard.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Runtime;
}

namespace platform::widgets {

enum class TextFieldPhase { began, editing, ended, submitted };

const char* to_string(TextFieldPhase phase);

struct TextFieldEvent {
    TextFieldPhase phase;
    std::string text; ///< the field's text after the change
};

struct TextFieldOptions {
    float width = 200;
    float height = 32;
    std::string text;
    std::string placeholder;
    std::string font = "RobotoCondensed-Regular";
    float font_size = 16;
    bool has_background = true;
    display::Color text_color{0.1f, 0.1f, 0.1f, 1};
    display::Color placeholder_color{0.6f, 0.6f, 0.62f, 1};
    std::function<void(const TextFieldEvent&)> on_event;
};

class TextField final : public display::Group, public input::TextReceiver {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double blink_ms = 500;

    static std::shared_ptr<TextField> create(Runtime& runtime, TextFieldOptions options);
    TextField(Key, Runtime& runtime, TextFieldOptions options);

    [[nodiscard]] const char* kind() const override { return "textfield"; }

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Replaces the text from code and puts the cursor at its end; reports no `editing`.
    void set_text(std::string text);
    [[nodiscard]] const std::string& placeholder() const { return placeholder_; }
    void set_placeholder(std::string placeholder);
    /// The cursor as a byte offset into the text, always at a character boundary.
    [[nodiscard]] std::size_t cursor() const { return cursor_; }
    /// The input method's text not yet committed.
    [[nodiscard]] const std::string& composition() const { return composition_; }
    /// What the field shows: the text, or the placeholder while the text and the composition
    /// are empty.
    [[nodiscard]] const display::Text& shown_text() const { return *label_; }
    /// Whether the cursor is drawn at this moment (it blinks while the field has the focus).
    [[nodiscard]] bool cursor_shown() const;

    void focus();
    /// Takes the keyboard focus from the field when it has it.
    void blur();
    [[nodiscard]] bool focused() const;

    /// Hides the field and takes the focus from it; `show` brings it back without the focus.
    void hide();
    void show();
    /// Takes the focus and removes the field from its parent.
    void remove();

    std::function<void(const TextFieldEvent&)> on_event;

    void on_text_input(const std::string& text) override;
    void on_text_editing(const std::string& composition) override;
    void on_edit_key(input::EditKey key) override;
    void on_focus_gained() override;
    void on_focus_lost() override;

    [[nodiscard]] display::Rect local_extent() const override;
    [[nodiscard]] float width() const override { return width_; }
    [[nodiscard]] float height() const override { return height_; }
    [[nodiscard]] bool contains_at(const display::Transform& to_root,
                                   display::Point root_point) const override;

private:
    void attach();
    void report(TextFieldPhase phase);
    void refresh();
    void restart_blink();
    [[nodiscard]] float measure(const std::string& text) const;

    Runtime& runtime_;
    TextFieldOptions style_;
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    std::size_t cursor_ = 0;
    float padding_;
    float shift_ = 0; // how far the text is moved left to keep the cursor in sight
    bool has_focus_ = false;
    bool blink_on_ = true;
    std::optional<anim::TimerId> blink_timer_;

    display::GroupPtr inner_;
    display::TextPtr label_;
    std::shared_ptr<display::RectShape> cursor_bar_;
    std::shared_ptr<display::RectShape> underline_;
};

} // namespace platform::widgets
