#pragma once
// What an object means to someone who cannot see it: a role, a name and a state, read by the
// accessibility description (platform/access). Most objects need nothing set: a text names
// itself and a picture without a role is decoration, left out.

#include "platform/display/geometry.hpp"

#include <optional>
#include <string>

namespace platform::display {

enum class Role {
    /// Decided by the kind: a text is a text, a button widget a button, the rest is structure.
    automatic,
    button,
    heading,
    text,
    /// A picture of content, named by what it shows.
    image,
    list,
    list_item,
    text_field,
    /// A modal dialog: while one shows, only what it holds is described.
    alert,
};

const char* to_string(Role role);

/// Whether a role is one the keyboard focus stops at and Enter activates.
[[nodiscard]] constexpr bool is_control(Role role) {
    return role == Role::button || role == Role::list_item || role == Role::text_field;
}

struct Semantics {
    Role role = Role::automatic;
    /// The accessible name; empty takes the texts the object holds, in reading order.
    std::string label;
    /// A toggle's state (a favourite on or off); none for what is not a toggle.
    std::optional<bool> on;
    /// The chosen one of a set (a tab, a filter row).
    bool chosen = false;
    /// Leaves the object and everything it holds out of the description: decoration, or a
    /// part whose meaning another object already gives.
    bool hidden = false;
    /// Hides what was drawn before it with its centre under it (a map over the screen).
    bool opaque = false;
};

/// A part drawn inside one object that means something of its own: a marker on a map is a
/// button named by its title, and a tap at its centre taps it. `bounds` are in the drawing
/// object's own points.
struct SemanticPart {
    Semantics semantics;
    Rect bounds;
};

} // namespace platform::display
