#pragma once
// What the screen shown means, for screen readers and the keyboard: its meaningful objects
// in reading order, each with a role, an accessible name, where it lies and its state. It is
// read from the display tree (see display/semantics.hpp): texts name themselves, a control
// without a label of its own is named by the texts it holds, a picture is listed only when
// given the image role and a name, and what is hidden, transparent or out of sight is left
// out. While an alert shows, only the alert is described, as only it can be used.

#include "platform/display/object.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::display {
class Stage;
}

namespace platform::access {

struct Node {
    display::Role role = display::Role::text;
    std::string name;
    /// A text field's text.
    std::string value;
    /// In root points, cut to the part that shows.
    display::Rect bounds;
    std::optional<bool> on;
    bool chosen = false;
    /// A control that cannot act now (a move runs).
    bool disabled = false;
    /// The list or alert that holds the node (an index into the nodes), or none.
    std::optional<std::size_t> parent;
    std::weak_ptr<display::DisplayObject> object;

    [[nodiscard]] bool control() const { return display::is_control(role); }
    [[nodiscard]] display::Point centre() const {
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
};

struct Description {
    /// In reading order; a node's parent comes before it.
    std::vector<Node> nodes;
    /// An alert shows and nothing behind it is described.
    bool modal = false;

    /// The indices of the controls, in reading order.
    [[nodiscard]] std::vector<std::size_t> controls() const;
    /// The node made from `object`, if any.
    [[nodiscard]] std::optional<std::size_t> index_of(const display::DisplayObject& object) const;
};

/// Describes what the stage shows now. `controls_disabled` marks every control disabled.
[[nodiscard]] Description describe(const display::Stage& stage, bool controls_disabled);

} // namespace platform::access
