/*
 * Holds two stateless lookups from SDL key codes, which the event pump picks between by whether a
 * text field has the focus. An empty result is an ordinary answer: the pump then reports the key
 * as `Key::other` by name, or while typing ignores it.
 */
#include "platform/sdl/key_mapping.hpp"

namespace platform::sdl {

std::optional<input::Key> hardware_key(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return input::Key::back;
    case SDLK_F1:
    case SDLK_MENU:
        return input::Key::menu;
    case SDLK_VOLUMEUP:
        return input::Key::volume_up;
    case SDLK_VOLUMEDOWN:
        return input::Key::volume_down;
    default:
        return std::nullopt;
    }
}

// Characters are left out since they arrive as text events; Return and the keypad's Enter count as
// the same edit.
std::optional<input::EditKey> edit_key_of(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return input::EditKey::backspace;
    case SDLK_DELETE:
        return input::EditKey::delete_forward;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return input::EditKey::enter;
    case SDLK_LEFT:
        return input::EditKey::left;
    case SDLK_RIGHT:
        return input::EditKey::right;
    case SDLK_HOME:
        return input::EditKey::home;
    case SDLK_END:
        return input::EditKey::end;
    default:
        return std::nullopt;
    }
}

} // namespace platform::sdl
