/*
 * Queues alert requests and shows them one at a time as a dialog group on the stage's root. `show`
 * appends a request and calls `present`, which builds the dialog only when none is current;
 * `answer` closes it, runs the handler and calls `present` again for the next. A button's tap and
 * the harness both end in the same `State::answer`. The state is shared so that timer and touch
 * callbacks can hold it weakly and do nothing once the service has gone.
 */
#include "platform/widgets/alert.hpp"

#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/rounded_rect.hpp"

#include <algorithm>
#include <deque>

namespace platform::widgets {

using display::Color;
using display::Group;
using display::GroupPtr;
using display::RectShape;

namespace {

constexpr float panel_width = 270;
constexpr float side_margin = 16;
constexpr float button_height = 44;
constexpr Color backdrop_color{0, 0, 0, 0.45f};
constexpr Color panel_color{0.96f, 0.96f, 0.96f, 1};
constexpr Color title_color{0.05f, 0.05f, 0.05f, 1};
constexpr Color message_color{0.2f, 0.2f, 0.2f, 1};
// A deep blue: 5.4 : 1 on the panel, where the lighter system blue reached only 4.1.
constexpr Color button_text_color{0.0f, 0.38f, 0.8f, 1};
constexpr Color separator_color{0.78f, 0.78f, 0.8f, 1};
constexpr Color pressed_color{0, 0, 0, 0.08f};
constexpr Color clear{0, 0, 0, 0};

struct Request {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    AlertService::AnswerHandler on_answer;
};

} // namespace

// `present` sets `current` and builds `dialog` together. `dismiss` clears only the dialog's side,
// so its callers reset `current` themselves. The runtime is held by reference and must outlive
// this state.
struct AlertService::State : std::enable_shared_from_this<State> {
    explicit State(Runtime& r) : runtime(r) {}

    Runtime& runtime;
    std::deque<Request> waiting;
    std::optional<Request> current;
    GroupPtr dialog;
    // In the same order as the request's buttons, so a button's index finds its area.
    std::vector<std::shared_ptr<RectShape>> button_areas;
    std::optional<anim::TimerId> keep_front;

    void present();
    void dismiss();
    bool answer(std::size_t index);
    std::shared_ptr<RectShape> make_button(std::size_t index, float width, float x, float y);
};

// Does nothing while an alert shows or when none waits, so callers may call it without checking
// first. The texts are created before the panel because their measured heights decide its size.
void AlertService::State::present() {
    if (current || waiting.empty())
        return;
    current = std::move(waiting.front());
    waiting.pop_front();
    // Refers into `current`, which must not be reset or replaced while the dialog is being built.
    const Request& request = *current;
    auto& assets = runtime.assets();
    const display::Rect area = runtime.stage().visible_area();

    dialog = Group::create();
    dialog->name = "alert";
    dialog->semantics = {.role = display::Role::alert,
                         .label = request.title.empty() ? request.message : request.title};
    // Covers the whole visible area, not just the content area, and goes in first so that the
    // panel and buttons lie above it.
    auto backdrop = RectShape::create(area.width, area.height, backdrop_color);
    backdrop->anchor_x = 0;
    backdrop->anchor_y = 0;
    backdrop->x = area.x;
    backdrop->y = area.y;
    input::ignore_events(*backdrop);
    dialog->insert(backdrop);

    const float text_width = panel_width - 2 * side_margin;
    auto title = display::Text::create(assets, {.text = request.title,
                                                .font = "RobotoCondensed-Bold",
                                                .size = 17,
                                                .width = text_width,
                                                .align = display::Align::center,
                                                .color = title_color});
    auto message = display::Text::create(assets, {.text = request.message,
                                                  .font = "RobotoCondensed-Regular",
                                                  .size = 14,
                                                  .width = text_width,
                                                  .align = display::Align::center,
                                                  .color = message_color});
    // An empty text counts as no height at all, whatever its object measures.
    const float title_height = request.title.empty() ? 0 : title->height();
    const float message_height = request.message.empty() ? 0 : message->height();
    // The 6 point gap is added only between two texts. A title of 20 and a message of 34 give 20 +
    // 20 + 6 + 34 + 20 = 100; the message alone gives 74.
    const float texts_height =
        20 + title_height + (title_height > 0 && message_height > 0 ? 6 : 0) + message_height + 20;

    // Two labels that fit half the panel stand side by side, as phone alerts do.
    const std::size_t count = request.buttons.size();
    // Each label may be at most 270 / 2 - 12 = 123 wide. One that is wider stacks both buttons,
    // making the row 88 high instead of 44.
    bool side_by_side = count == 2;
    if (side_by_side) {
        for (const auto& label : request.buttons) {
            // Created without a width, so that it measures the label's own length.
            auto probe = display::Text::create(
                assets, {.text = label, .font = "RobotoCondensed-Regular", .size = 16});
            side_by_side = side_by_side && probe->width() <= panel_width / 2 - 12;
        }
    }
    const float buttons_height =
        side_by_side ? button_height : button_height * static_cast<float>(count);
    const float panel_height = texts_height + buttons_height;
    const float left = display::Stage::content_width / 2 - panel_width / 2;
    const float top = display::Stage::content_height / 2 - panel_height / 2;

    auto panel = make_rounded_rect(panel_width, panel_height, 12, panel_color);
    panel->anchor_x = 0;
    panel->anchor_y = 0;
    panel->x = left;
    panel->y = top;
    input::ignore_events(*panel);
    dialog->insert(panel);

    // With the anchor at the top edge, `y` is where the text starts, whatever its height.
    title->anchor_y = 0;
    title->x = left + panel_width / 2;
    title->y = top + 20;
    dialog->insert(title);
    message->anchor_y = 0;
    message->x = left + panel_width / 2;
    message->y = top + 20 + title_height + (title_height > 0 ? 6 : 0);
    dialog->insert(message);

    button_areas.clear();
    const float buttons_top = top + texts_height;
    // Within each button the order of insertion is the order of drawing: separator, touch area,
    // then label, so the pressed tint lies under the words.
    for (std::size_t i = 0; i < count; ++i) {
        const float width = side_by_side ? panel_width / 2 : panel_width;
        const float x = side_by_side ? left + width * static_cast<float>(i) : left;
        const float y =
            side_by_side ? buttons_top : buttons_top + button_height * static_cast<float>(i);
        auto line = RectShape::create(width, 1, separator_color);
        line->anchor_x = 0;
        line->anchor_y = 0;
        line->x = x;
        line->y = y;
        dialog->insert(line);
        // The second button's left edge is the middle of the panel, so one divider there parts the
        // two.
        if (side_by_side && i == 1) {
            auto divider = RectShape::create(1, button_height, separator_color);
            divider->anchor_x = 0;
            divider->anchor_y = 0;
            divider->x = x;
            divider->y = y;
            dialog->insert(divider);
        }
        button_areas.push_back(make_button(i, width, x, y));
        button_areas.back()->semantics = {.role = display::Role::button,
                                          .label = request.buttons[i]};
        // The last button of a confirmation is the action, set in bold as phones do.
        const bool action = count > 1 && i + 1 == count;
        auto label = display::Text::create(
            assets, {.text = request.buttons[i],
                     .font = action ? "RobotoCondensed-Bold" : "RobotoCondensed-Regular",
                     .size = 16,
                     .width = width - 12,
                     .max_lines = 1,
                     .align = display::Align::center,
                     .color = button_text_color});
        label->x = x + width / 2;
        label->y = y + button_height / 2;
        label->semantics.hidden = true; // the button's area says it
        dialog->insert(label);
    }

    runtime.stage().root().insert(dialog);
    // Objects laid on the root later (a top bar carried between screens) must not cover it.
    anim::Clock* clock = &runtime.clock();
    const std::weak_ptr<State> weak = weak_from_this();
    // The callback runs again each frame until it is cancelled, by `dismiss` or by itself. It
    // captures the clock separately because it must still cancel the timer when the state has
    // gone.
    keep_front = clock->after(
        anim::Clock::frame_ms,
        [weak, clock](const anim::TimerEvent& event) {
            const auto self = weak.lock();
            if (!self || !self->dialog) {
                clock->timers.cancel(event.id);
                return;
            }
            // Moves the dialog only when something else is last, so an undisturbed root is left
            // alone.
            const auto& children = self->runtime.stage().root().children();
            if (!children.empty() && children.back() != self->dialog)
                self->dialog->to_front();
        },
        0);
}

// Makes the touch area of one button and inserts it into `dialog`, which must exist already. The
// handlers are stored in the area itself, so they hold it weakly; a strong pointer would form a
// cycle and keep it from being freed.
std::shared_ptr<RectShape> AlertService::State::make_button(std::size_t index, float width, float x,
                                                            float y) {
    auto area = RectShape::create(width, button_height, clear);
    area->anchor_x = 0;
    area->anchor_y = 0;
    area->x = x;
    area->y = y;
    area->hit_testable = true;
    const std::weak_ptr<State> weak = weak_from_this();
    const std::weak_ptr<RectShape> weak_area = area;
    area->on_touch = [weak, weak_area](const input::TouchEvent& event) {
        const auto self = weak.lock();
        const auto button = weak_area.lock();
        if (!self || !button)
            return true;
        const bool inside = button->contains({event.x, event.y});
        switch (event.phase) {
        case input::TouchPhase::began:
            // Takes the focus so that the button goes on receiving this touch after the finger
            // slides off, which is when the tint has to be cleared.
            event.set_focus(button);
            button->fill = pressed_color;
            break;
        case input::TouchPhase::moved:
            button->fill = inside ? pressed_color : clear;
            break;
        case input::TouchPhase::ended:
        case input::TouchPhase::cancelled:
            button->fill = clear;
            break;
        }
        return true;
    };
    // Answered from the tap, which comes after the touch has ended: closing on the end would
    // let the tap fall through to the screen beneath.
    area->on_tap = [weak, index](const input::TapEvent&) {
        // The locked pointer keeps the state alive for the whole answer.
        if (const auto self = weak.lock())
            self->answer(index);
        return true;
    };
    dialog->insert(area);
    return area;
}

// Takes down the dialog, its timer and its areas, leaving `current` and the queue alone. Each step
// copes with there being nothing to remove, so a second call is harmless.
void AlertService::State::dismiss() {
    if (keep_front)
        runtime.clock().timers.cancel(*keep_front);
    keep_front.reset();
    if (dialog)
        dialog->remove_self();
    dialog.reset();
    button_areas.clear();
}

bool AlertService::State::answer(std::size_t index) {
    // Also refuses an index past the end: with two buttons, 2 returns false and the alert stays
    // open.
    if (!current || index >= current->buttons.size())
        return false;
    const auto keep = shared_from_this(); // the handler may destroy the service
    // The request is moved out and `current` reset before the handler runs, so `showing` is
    // already false inside it and a `show` from there can present at once.
    Request answered = std::move(*current);
    current.reset();
    dismiss();
    if (answered.on_answer)
        answered.on_answer(index);
    // Does nothing if the handler has already caused another alert to show, or if it destroyed the
    // service, whose destructor empties the queue.
    present();
    return true;
}

AlertService::AlertService(Runtime& runtime) : state_(std::make_shared<State>(runtime)) {}

// Drops all requests unanswered. The queue must be emptied here because an `answer` still running
// keeps the state alive and calls `present` afterwards.
AlertService::~AlertService() {
    state_->waiting.clear();
    state_->current.reset();
    state_->dismiss();
}

void AlertService::show(std::string title, std::string message, std::vector<std::string> buttons,
                        AnswerHandler on_answer) {
    if (buttons.empty())
        buttons.emplace_back("OK");
    state_->waiting.push_back(
        Request{std::move(title), std::move(message), std::move(buttons), std::move(on_answer)});
    // With an alert already showing this returns at once, and the request waits for `answer` to
    // reach it.
    state_->present();
}

bool AlertService::showing() const {
    return state_->current.has_value();
}

// The reference points into the current request, so copy the text if it is needed after the alert
// closes. The static empty string gives something to refer to when none shows.
const std::string& AlertService::title() const {
    static const std::string none;
    return state_->current ? state_->current->title : none;
}

const std::string& AlertService::message() const {
    static const std::string none;
    return state_->current ? state_->current->message : none;
}

const std::vector<std::string>& AlertService::buttons() const {
    static const std::vector<std::string> none;
    return state_->current ? state_->current->buttons : none;
}

std::size_t AlertService::waiting() const {
    return state_->waiting.size();
}

bool AlertService::answer(std::size_t index) {
    return state_->answer(index);
}

// Does not call `present`, and no handler runs; the service can still show new alerts afterwards.
void AlertService::dismiss_all() {
    state_->waiting.clear();
    state_->current.reset();
    state_->dismiss();
}

// The areas are cleared with the dialog, so there are no bounds once it has closed.
std::optional<display::Rect> AlertService::button_bounds(std::size_t index) const {
    if (index >= state_->button_areas.size())
        return std::nullopt;
    return state_->button_areas[index]->world_bounds();
}

std::shared_ptr<display::Group> AlertService::dialog() const {
    return state_->dialog;
}

} // namespace platform::widgets
