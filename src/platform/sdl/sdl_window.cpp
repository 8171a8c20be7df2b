/*
 * Builds the window the runtime draws to, either offscreen or on the desktop, and passes text
 * input and waiting straight to SDL. The steps in `make_window` depend on their order: class name,
 * renderer, icon, then the wrapper that takes over the renderer.
 */
#include "platform/sdl/sdl_window.hpp"

#include "platform/runtime.hpp"
#include "platform/sdl/window_identity.hpp"

#include <SDL.h>

namespace platform {

std::unique_ptr<Window> make_window(const RuntimeOptions& options, int width, int height) {
    if (options.headless)
        return std::make_unique<sdl::SdlWindow>(render::Renderer::offscreen(width, height));
    // Has to come before the renderer makes its window, since SDL reads the class when video
    // starts.
    if (!options.window_class.empty())
        sdl::name_window_class(options.window_class);
    auto renderer = render::Renderer::window(options.window_title, width, height);
    if (!options.window_icon.empty())
        sdl::show_window_icon(renderer->sdl_window(), options.window_icon);
    auto window = std::make_unique<sdl::SdlWindow>(std::move(renderer));
    // A touch screen's fingers arrive as touches; as mouse events too they would land twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return window;
}

namespace sdl {

SdlWindow::SdlWindow(std::unique_ptr<render::Renderer> renderer) : renderer_(std::move(renderer)) {}

void SdlWindow::want_text_input(bool wanted) {
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlWindow::wait(double ms) {
    // The cast drops the fraction, so 16.7 asks for 16 ms.
    SDL_Delay(static_cast<Uint32>(ms));
}

} // namespace sdl

} // namespace platform
