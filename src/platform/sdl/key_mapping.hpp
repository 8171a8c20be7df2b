#pragma once
// Which desktop keys stand for the phone's hardware keys, and which edit a text field.

#include "platform/input/events.hpp"
#include "platform/input/keyboard.hpp"

#include <SDL_keycode.h>
#include <optional>

namespace platform::sdl {

/// Escape is Back and F1 is Menu, beside the keys of those names; nothing for other keys.
[[nodiscard]] std::optional<input::Key> hardware_key(SDL_Keycode code);
/// The editing key `code` is while a text field has the focus, if any.
[[nodiscard]] std::optional<input::EditKey> edit_key_of(SDL_Keycode code);

} // namespace platform::sdl
