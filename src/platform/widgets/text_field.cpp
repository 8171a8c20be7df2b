/*
 * Edits one line of UTF-8 text with a cursor, an input-method composition and a blinking bar. The
 * cursor is a byte offset kept on character boundaries, and the composition is drawn at the cursor
 * but stays out of the text until it is committed. Touches, keys and typed text change this state
 * and then call the refresh, which lays out label, bar and underline and scrolls the text sideways
 * to keep the cursor in view. Edits made by the user are reported after that refresh; setting the
 * text from code is not.
 */
#include "platform/widgets/text_field.hpp"

#include "platform/runtime.hpp"
#include "platform/widgets/rounded_rect.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace platform::widgets {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps back over continuation bytes to the start of the character. For "é", bytes C3 A9, offset 2
// leads to 0 and not to 1, so an edit can't split it. Offset 0 stays 0.
std::size_t previous_boundary(const std::string& s, std::size_t at) {
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && continuation(s[at]))
        --at;
    return at;
}

std::size_t next_boundary(const std::string& s, std::size_t at) {
    if (at >= s.size())
        return s.size();
    ++at;
    while (at < s.size() && continuation(s[at]))
        ++at;
    return at;
}

/// One line of text: line breaks, tabs and other control characters go.
std::string single_line(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Multi-byte UTF-8 characters consist of bytes from 0x80 up, so testing single bytes
        // leaves them whole.
        if (u >= 0x20 && u != 0x7F)
            out.push_back(c);
    }
    return out;
}

} // namespace

const char* to_string(TextFieldPhase phase) {
    switch (phase) {
    case TextFieldPhase::began:
        return "began";
    case TextFieldPhase::editing:
        return "editing";
    case TextFieldPhase::ended:
        return "ended";
    case TextFieldPhase::submitted:
        return "submitted";
    }
    return "?";
}

std::shared_ptr<TextField> TextField::create(Runtime& runtime, TextFieldOptions options) {
    auto field = std::make_shared<TextField>(Key{}, runtime, std::move(options));
    // Attaching calls shared_from_this, which works only once a shared pointer owns the field, so
    // not in the constructor.
    field->attach();
    return field;
}

// The callback is moved out before the rest of the options goes into the style. Text, placeholder
// and padding are read from the style, so it must be declared ahead of them in the class.
TextField::TextField(Key, Runtime& runtime, TextFieldOptions options)
    : on_event(std::move(options.on_event)), runtime_(runtime), style_(std::move(options)),
      text_(single_line(style_.text)), placeholder_(style_.placeholder),
      padding_(style_.has_background ? 8.0f : 2.0f) {
    width_ = style_.width;
    height_ = style_.height;
    semantics.label = placeholder_; // what the field asks for
    cursor_ = text_.size();
    const float left = -width_ / 2;
    if (style_.has_background) {
        auto background = make_rounded_rect(width_, height_, 6, display::Color{1, 1, 1, 1},
                                            display::Color{0.7f, 0.7f, 0.72f, 1});
        background->anchor_x = 0;
        background->anchor_y = 0;
        background->x = left;
        background->y = -height_ / 2;
        insert(background);
    }
    inner_ = display::Group::create();
    // The clip cuts off text scrolled beyond the padding; label, underline and bar all live in
    // this group.
    inner_->clip = display::Rect{left + padding_, -height_ / 2, width_ - 2 * padding_, height_};
    insert(inner_);
    label_ = display::Text::create(runtime_.assets(),
                                   {.text = "", .font = style_.font, .size = style_.font_size});
    label_->anchor_x = 0;
    label_->anchor_y = 0.5f;
    inner_->insert(label_);
    underline_ = display::RectShape::create(0, 1, style_.text_color);
    underline_->anchor_x = 0;
    underline_->visible = false;
    inner_->insert(underline_);
    const float bar_height = std::min(height_ - 6, style_.font_size * 1.2f);
    cursor_bar_ =
        display::RectShape::create(1.5f, bar_height, display::Color{0.1f, 0.45f, 0.95f, 1});
    cursor_bar_->anchor_x = 0;
    inner_->insert(cursor_bar_);
    refresh();
}

void TextField::attach() {
    const std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
    on_touch = [weak](const input::TouchEvent& event) {
        const auto self = weak.lock();
        if (!self || event.phase != input::TouchPhase::began)
            return true;
        // Put the cursor at the character boundary nearest to the finger.
        if (!self->text_.empty() && self->composition_.empty()) {
            const display::Point local =
                self->inner_->world_transform().inverse().apply({event.x, event.y});
            // Turns the touch into a distance from the start of the text. With width 200, padding
            // 8 and a shift of 30, a local x of -50 gives -50 + 92 + 30 = 72.
            const float along = local.x - (-self->width_ / 2 + self->padding_) + self->shift_;
            std::size_t best = 0;
            float best_distance = std::abs(along);
            // Measures the prefix up to each boundary, the end of the text included; offset 0 is
            // the starting candidate. The text isn't empty here, so the first step always moves
            // on.
            for (std::size_t at = next_boundary(self->text_, 0);;
                 at = next_boundary(self->text_, at)) {
                const float distance = std::abs(self->measure(self->text_.substr(0, at)) - along);
                if (distance < best_distance) {
                    best = at;
                    best_distance = distance;
                }
                if (at >= self->text_.size())
                    break;
            }
            self->cursor_ = best;
        }
        // Focusing does nothing if the field already has the focus, so the blink and layout are
        // brought up to date separately for the moved cursor.
        self->focus();
        self->restart_blink();
        self->refresh();
        return true;
    };
    on_tap = [](const input::TapEvent&) { return true; };
}

display::Rect TextField::local_extent() const {
    return {-width_ / 2, -height_ / 2, width_, height_};
}

bool TextField::contains_at(const display::Transform& to_root, display::Point root_point) const {
    return local_extent().contains(to_root.inverse().apply(root_point));
}

float TextField::measure(const std::string& text) const {
    if (text.empty())
        return 0;
    // Measures at the font size in display pixels and scales back: size 16 at scale 2 uses a 32
    // font, and 120 pixels give 60. A missing font or a failed measurement counts as width 0.
    const float scale = runtime_.assets().display_scale();
    const auto font = runtime_.assets().font(
        style_.font, std::max(1, static_cast<int>(std::lround(style_.font_size * scale))));
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font->get(), text.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w) / scale;
}

void TextField::set_text(std::string text) {
    text_ = single_line(text);
    // The old offset may lie beyond the new text or inside a character, so the cursor goes to the
    // end.
    cursor_ = text_.size();
    composition_.clear();
    refresh();
}

void TextField::set_placeholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    refresh();
}

bool TextField::cursor_shown() const {
    return cursor_bar_->visible;
}

bool TextField::focused() const {
    // The cast makes both sides pointers to the same base, since the focus is held as a text
    // receiver.
    return runtime_.keyboard_focus().get() == static_cast<const input::TextReceiver*>(this);
}

void TextField::focus() {
    if (focused())
        return;
    runtime_.set_keyboard_focus(std::static_pointer_cast<TextField>(shared_from_this()));
}

void TextField::blur() {
    // Gives up the focus only if this field holds it, so another receiver keeps its own.
    if (focused())
        runtime_.set_keyboard_focus(nullptr);
}

void TextField::hide() {
    blur();
    visible = false;
}

void TextField::show() {
    visible = true;
}

void TextField::remove() {
    blur();
    remove_self();
}

void TextField::report(TextFieldPhase phase) {
    if (on_event) {
        const auto handler = on_event;
        handler(TextFieldEvent{phase, text_});
    }
}

void TextField::on_text_input(const std::string& typed) {
    const std::string clean = single_line(typed);
    // Committed text takes the place of the composition; an empty commit just removes it from the
    // display.
    composition_.clear();
    if (clean.empty()) {
        refresh();
        return;
    }
    text_.insert(cursor_, clean);
    cursor_ += clean.size();
    restart_blink();
    refresh();
    report(TextFieldPhase::editing);
}

void TextField::on_text_editing(const std::string& composition) {
    composition_ = single_line(composition);
    restart_blink();
    refresh();
}

void TextField::on_edit_key(input::EditKey key) {
    if (!composition_.empty() && key != input::EditKey::enter)
        return; // the input method edits its own composition
    bool changed = false;
    switch (key) {
    case input::EditKey::backspace:
        if (cursor_ > 0) {
            const std::size_t from = previous_boundary(text_, cursor_);
            text_.erase(from, cursor_ - from);
            cursor_ = from;
            changed = true;
        }
        break;
    case input::EditKey::delete_forward:
        if (cursor_ < text_.size()) {
            // The cursor stays put and the whole next character goes, however many bytes it has.
            text_.erase(cursor_, next_boundary(text_, cursor_) - cursor_);
            changed = true;
        }
        break;
    case input::EditKey::left:
        cursor_ = previous_boundary(text_, cursor_);
        break;
    case input::EditKey::right:
        cursor_ = next_boundary(text_, cursor_);
        break;
    case input::EditKey::home:
        cursor_ = 0;
        break;
    case input::EditKey::end:
        cursor_ = text_.size();
        break;
    case input::EditKey::enter:
        report(TextFieldPhase::submitted);
        // Submitting changes neither text nor cursor, so there is nothing to lay out again.
        return;
    }
    restart_blink();
    refresh();
    // Cursor moves, and deletions with nothing to delete, aren't reported as edits.
    if (changed)
        report(TextFieldPhase::editing);
}

void TextField::on_focus_gained() {
    has_focus_ = true;
    restart_blink();
    refresh();
    report(TextFieldPhase::began);
}

void TextField::on_focus_lost() {
    has_focus_ = false;
    // An unfinished composition is dropped, not added to the text.
    composition_.clear();
    if (blink_timer_)
        runtime_.clock().timers.cancel(*blink_timer_);
    blink_timer_.reset();
    refresh();
    report(TextFieldPhase::ended);
}

// Begins a fresh blink period with the bar on, so the cursor stays visible while the user types or
// moves it. The old timer is cancelled first so that two never toggle the same flag. Without focus
// no timer is started.
void TextField::restart_blink() {
    if (blink_timer_)
        runtime_.clock().timers.cancel(*blink_timer_);
    blink_timer_.reset();
    blink_on_ = true;
    if (!has_focus_)
        return;
    anim::Clock* clock = &runtime_.clock();
    const std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
    blink_timer_ = clock->after(
        blink_ms,
        [weak, clock](const anim::TimerEvent& event) {
            const auto self = weak.lock();
            if (!self) {
                clock->timers.cancel(event.id);
                return;
            }
            self->blink_on_ = !self->blink_on_;
            self->cursor_bar_->visible = self->has_focus_ && self->blink_on_;
        },
        0);
}

void TextField::refresh() {
    const bool empty = text_.empty() && composition_.empty();
    const std::string before = text_.substr(0, cursor_);
    label_->set_text(empty ? placeholder_ : before + composition_ + text_.substr(cursor_));
    label_->set_fill_color(empty ? style_.placeholder_color : style_.text_color);

    const float left = -width_ / 2 + padding_;
    const float inner_width = width_ - 2 * padding_;
    // The cursor sits after the composition, so its width counts too.
    const float cursor_x = empty ? 0 : measure(before + composition_);
    const float whole = empty ? 0 : label_->width();
    // Scrolls just enough to keep the bar inside, with 2 left for its width. For an inner width of
    // 184 and a cursor at 250, the shift becomes 68 and the bar stands at 182.
    if (cursor_x - shift_ > inner_width - 2)
        shift_ = cursor_x - inner_width + 2;
    if (cursor_x - shift_ < 0)
        shift_ = cursor_x;
    // After a deletion this takes back shift that would leave a gap on the right: with a shift of
    // 68 and a text now 220 wide, it drops to 38; at 150 wide it drops to 0.
    if (shift_ > 0 && whole - shift_ < inner_width - 2)
        shift_ = std::max(0.0f, std::min(shift_, whole - inner_width + 2));
    label_->x = left - shift_;
    label_->y = 0;
    cursor_bar_->x = left + cursor_x - shift_;
    cursor_bar_->y = 0;
    cursor_bar_->visible = has_focus_ && blink_on_;
    if (!composition_.empty()) {
        // The underline runs from the end of the text before the cursor to the end of the
        // composition.
        const float from = measure(before);
        underline_->set_size(cursor_x - from, 1);
        underline_->x = left + from - shift_;
        underline_->y = label_->line_height() / 2 - 2;
        underline_->visible = true;
    } else {
        underline_->visible = false;
    }
}

} // namespace platform::widgets
