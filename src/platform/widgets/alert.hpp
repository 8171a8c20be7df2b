#pragma once
// Alerts drawn in the app: a modal dialog in front of everything on the display root, over a
// dark translucent backdrop that swallows every touch and tap beneath it. A rounded panel
// holds the title, the message and the buttons (two short labels side by side, otherwise one
// under the other). A tap on a button closes the dialog, then calls the answer handler with
// the button's index (0 for the first), on the event thread, never from inside `show`.
// One alert shows at a time; later ones wait in turn and show when the one before is answered.
// One service per Runtime, owned by the app; the harness reads and answers it through the
// same object.

#include "platform/display/geometry.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace platform::display {
class Group;
}

namespace platform::widgets {

class AlertService {
public:
    using AnswerHandler = std::function<void(std::size_t button_index)>;

    explicit AlertService(Runtime& runtime);
    ~AlertService();
    AlertService(const AlertService&) = delete;
    AlertService& operator=(const AlertService&) = delete;

    /// Shows an alert, or queues it behind the one showing. No buttons means one "OK".
    void show(std::string title, std::string message, std::vector<std::string> buttons,
              AnswerHandler on_answer = {});

    [[nodiscard]] bool showing() const;
    /// The alert showing now; empty texts and no buttons when none shows.
    [[nodiscard]] const std::string& title() const;
    [[nodiscard]] const std::string& message() const;
    [[nodiscard]] const std::vector<std::string>& buttons() const;
    /// How many alerts wait behind the one showing.
    [[nodiscard]] std::size_t waiting() const;

    /// Answers the alert showing as a tap on button `index` would; false when no alert shows
    /// or it has no such button.
    bool answer(std::size_t index);
    /// Closes the alert showing and drops those waiting, answering none of them (the screen
    /// that asked for them is going).
    void dismiss_all();

    /// Where button `index` of the alert showing lies, in root points (for a harness tap).
    [[nodiscard]] std::optional<display::Rect> button_bounds(std::size_t index) const;
    /// The dialog's group on the display root while an alert shows.
    [[nodiscard]] std::shared_ptr<display::Group> dialog() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform::widgets
