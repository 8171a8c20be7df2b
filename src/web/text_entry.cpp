/*
 * Passes text and keys from the page's hidden input to the runtime, then keeps that input matched
 * to the focused field. Within a frame `deliver_edits` has to run before `follow_focus`: it sets
 * the flag by which the latter tells a text changed by typing from one changed by the app, which
 * must be sent back to the page.
 */
#include "web/text_entry.hpp"

#include "platform/widgets/text_field.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

// clang-format off
EM_JS(void, js_want_text, (float left, float top, float width, float height, const char* text,
                           int caret_bytes), {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    const across = box.width / Math.max(1, canvas.width);
    const down = box.height / Math.max(1, canvas.height);
    Module.calvessaKeyboard.want(box.left + left * across, box.top + top * down, width * across,
                                 height * down, UTF8ToString(text), caret_bytes);
});
EM_JS(void, js_release_text, (), { Module.calvessaKeyboard.release(); });
EM_JS(char*, js_take_edits, (), {
    const edits = Module.calvessaKeyboard.takeEdits();
    return edits === "" ? 0 : allocateUTF8(edits);
});
// clang-format on

bool same_place(const platform::display::Rect& a, const platform::display::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

namespace web {

void TextEntry::deliver_edits() {
    if (char* raw = js_take_edits()) {
        const std::unique_ptr<char, decltype(&std::free)> owner(raw, &std::free);
        const auto edits = nlohmann::json::parse(raw, nullptr, false);
        for (const auto& edit : edits.is_array() ? edits : nlohmann::json::array()) {
            if (edit.contains("text") && edit["text"].is_string()) {
                runtime_.type_text(edit["text"].get<std::string>());
            } else if (edit.contains("key") && edit["key"].is_number_integer()) {
                const int key = edit["key"].get<int>();
                // The number comes from the page, so values outside 0 to `EditKey::end` are
                // dropped before the cast.
                if (key >= 0 && key <= static_cast<int>(platform::input::EditKey::end))
                    runtime_.edit_key(static_cast<platform::input::EditKey>(key));
            }
            delivered_ = true;
        }
    }
}

void TextEntry::follow_focus() {
    // Cleared on each call, even when no field has the focus, so that edits account for a changed
    // text in one frame only.
    const bool delivered = std::exchange(delivered_, false);
    const auto focused = runtime_.keyboard_focus();
    const auto* field = dynamic_cast<const platform::widgets::TextField*>(focused.get());
    if (field == nullptr) {
        if (holding_)
            js_release_text();
        holding_ = false;
        claimed_.reset();
        return;
    }
    // A destroyed field locks to null, which differs from the focused one, so its successor is
    // claimed afresh.
    if (!holding_ || claimed_.lock() != focused) {
        holding_ = true;
        claimed_ = focused;
        claim(*field);
    } else if (delivered) {
        // The page already holds what was typed: when its edits turn "ab" into "abc", only the
        // known text moves on. The known place stays, so a move in this frame is noticed at a
        // later call without edits.
        known_text_ = field->text();
    } else if (field->text() != known_text_ || !same_place(field->world_bounds(), known_place_)) {
        claim(*field);
    }
}

void TextEntry::claim(const platform::widgets::TextField& field) {
    known_text_ = field.text();
    known_place_ = field.world_bounds();
    const auto to_window = runtime_.stage().content_to_window();
    const auto top_left = to_window.apply({known_place_.x, known_place_.y});
    // Mapping both corners scales the size too: at scale 2 and offset 5, x 10 and width 200 become
    // 25 and 400.
    const auto bottom_right = to_window.apply(
        {known_place_.x + known_place_.width, known_place_.y + known_place_.height});
    js_want_text(top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y,
                 known_text_.c_str(), static_cast<int>(field.cursor()));
}

} // namespace web
