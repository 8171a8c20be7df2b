#include "platform/sdl/sdl_window.hpp"

#include "platform/runtime.hpp"

#include <SDL.h>

namespace platform {

std::unique_ptr<Window> make_window(const RuntimeOptions& options, int width, int height) {
    if (options.headless)
        return std::make_unique<sdl::SdlWindow>(render::Renderer::offscreen(width, height));
    auto window = std::make_unique<sdl::SdlWindow>(
        render::Renderer::window(options.window_title, width, height));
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
    SDL_Delay(static_cast<Uint32>(ms));
}

} // namespace sdl

} // namespace platform
