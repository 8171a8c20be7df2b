/*
 * Drains SDL's event queue once per call and turns each event into calls on the runtime. Mouse and
 * finger events share one path: window points are scaled to renderer pixels, then mapped by the
 * stage into content coordinates. Keyboard events split on whether a text field has the focus,
 * going either to text editing or to the phone's hardware keys. The result tells `run_loop`
 * whether to go on, and `mouse_down_` carries a drag from one call to the next.
 */
#include "platform/runtime.hpp"
#include "platform/sdl/key_mapping.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>

namespace platform::sdl {

using input::Key;
using input::KeyPhase;
using input::TouchPhase;

bool SdlWindow::pump_events(Runtime& runtime) {
    // Starting at 1 keeps the divisions below defined if the call leaves the sizes unwritten.
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(renderer_->sdl_window(), &window_w, &window_h);
    // Mouse coordinates are in window points; the renderer works in pixels.
    const float px = static_cast<float>(renderer_->width()) / static_cast<float>(window_w);
    const float py = static_cast<float>(renderer_->height()) / static_cast<float>(window_h);
    // On a window 400 points wide drawn 800 pixels wide, `px` is 2, so a mouse x of 100 reaches
    // the stage as 200.
    const auto content = [&](float x, float y) {
        return runtime.stage().to_content({x * px, y * py});
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        // Returns at once, leaving later events unread; `run_loop` breaks on the false.
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // Exposed, resized, shown: the window's pixels may be gone.
            runtime.window_pixels_lost();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The renderer must take the new size first, because the stage is then given the
                // renderer's width and height in pixels, not the event's.
                renderer_->resized(e.window.data1, e.window.data2);
                runtime.stage().resize(renderer_->width(), renderer_->height());
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouse_down_ = true;
                runtime.touch(TouchPhase::began, content(static_cast<float>(e.button.x),
                                                         static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse_down_)
                runtime.touch(TouchPhase::moved, content(static_cast<float>(e.motion.x),
                                                         static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so each `ended` from the mouse
            // follows a `began`.
            if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
                mouse_down_ = false;
                runtime.touch(TouchPhase::ended, content(static_cast<float>(e.button.x),
                                                         static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The wheel acts at the pointer's current position, which is asked of SDL rather than
            // read from the event.
            SDL_GetMouseState(&mx, &my);
            runtime.wheel(content(static_cast<float>(mx), static_cast<float>(my)),
                          e.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are multiplied up to
            // points before `content` scales them: 0.5 on a 400 point window is 200.
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                                     : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                              : TouchPhase::moved;
            // Finger ids above the mouse's 0.
            runtime.touch(phase,
                          content(e.tfinger.x * static_cast<float>(window_w),
                                  e.tfinger.y * static_cast<float>(window_h)),
                          static_cast<int>(e.tfinger.fingerId % 1000) + 1);
            break;
        }
        case SDL_TEXTINPUT:
            if (runtime.keyboard_focus())
                runtime.type_text(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (runtime.keyboard_focus())
                runtime.compose_text(e.edit.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto phase = e.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up;
            const SDL_Keycode code = e.key.keysym.sym;
            const bool typing = static_cast<bool>(runtime.keyboard_focus());
            // While typing, other keys stop here, releases included, and characters arrive as
            // SDL_TEXTINPUT instead. Escape and F1 pass on so that Back and Menu still work.
            if (typing && code != SDLK_ESCAPE && code != SDLK_F1) {
                if (phase == KeyPhase::down) {
                    if (const auto edit = edit_key_of(code))
                        runtime.edit_key(*edit);
                }
                break;
            }
            // Auto-repeat is dropped only for hardware keys; the editing branch above lets it
            // through, so a held Backspace keeps deleting.
            if (e.key.repeat != 0)
                break;
            if (const auto hw = hardware_key(code)) {
                runtime.key(*hw, phase);
            } else {
                runtime.key(Key::other, phase, SDL_GetKeyName(code));
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

} // namespace platform::sdl
