/*
 * Shows one message at a time as a rounded panel that fades in, stays and fades out by itself.
 * Each message gets its own display group, and its delayed steps compare that group with the one
 * now showing, so they never touch a successor.
 */
#include "guide/shell/toast.hpp"

#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/rounded_rect.hpp"

#include <algorithm>

namespace guide::shell {
namespace {

constexpr float max_width = 260;
constexpr float padding_x = 14;
constexpr float padding_y = 9;
/// Above the banner strip and the lists' last row, where nothing the user taps is hidden
/// for long.
constexpr float bottom_gap = 84;
constexpr platform::display::Color panel_color{0.13f, 0.13f, 0.14f, 1};

} // namespace

// The display root holds the group too, so it must be taken off there.
Toast::~Toast() {
    remove();
}

void Toast::show(const std::string& message) {
    remove();
    using platform::display::Stage;
    auto text = platform::display::Text::create(runtime_.assets(),
                                                {.text = message,
                                                 .font = "RobotoCondensed-Regular",
                                                 .size = 14,
                                                 .width = max_width - 2 * padding_x,
                                                 .max_lines = 3,
                                                 .align = platform::display::Align::center,
                                                 .color = {1, 1, 1, 1}});
    // Shrinks the panel to short texts: a text 100 points wide gives 128, while a full line of 232
    // gives the limit of 260.
    const float width = std::min(max_width, text->width() + 2 * padding_x);
    const float height = text->height() + 2 * padding_y;
    const float centre_y = Stage::content_height - bottom_gap - height / 2;

    auto group = platform::display::Group::create();
    group->name = "toast";
    // The radius is capped at half the height, so the corners cannot overlap on a low panel.
    auto panel = platform::widgets::make_rounded_rect(width, height, std::min(16.0f, height / 2),
                                                      panel_color);
    panel->x = Stage::content_width / 2;
    panel->y = centre_y;
    group->insert(panel);
    text->x = Stage::content_width / 2;
    text->y = centre_y;
    group->insert(text);
    group->alpha = 0;
    runtime_.stage().root().insert(group);
    shown_ = group;
    message_ = message;

    lifetime_.tween(group, {.alpha = 1}, {.time = fade_ms});
    // A message shown in its place meanwhile keeps its own time.
    lifetime_.after(fade_ms + shown_ms, [this, weak = std::weak_ptr(group)] {
        if (weak.lock() != shown_)
            return;
        lifetime_.tween(shown_, {.alpha = 0},
                        {.time = fade_ms, .on_complete = lifetime_.guard([this, weak] {
                             if (weak.lock() == shown_)
                                 remove();
                         })});
    });
    runtime_.request_redraw();
}

std::optional<std::string> Toast::showing() const {
    if (!shown_)
        return std::nullopt;
    return message_;
}

// Does nothing when no message is up, so show() and the destructor can call it unconditionally.
void Toast::remove() {
    if (!shown_)
        return;
    shown_->remove_self();
    shown_.reset();
    message_.clear();
    runtime_.request_redraw();
}

} // namespace guide::shell
