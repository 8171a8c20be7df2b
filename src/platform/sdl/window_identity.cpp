/*
 * Sets the class and icon by which a desktop recognises the window. The class travels through
 * environment variables read by SDL, the icon through a call on an existing window.
 */
#include "platform/sdl/window_identity.hpp"

#include "platform/log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <memory>

namespace platform::sdl {

void name_window_class(const std::string& window_class) {
    constexpr int keep_the_users_own = 0;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", window_class.c_str(), keep_the_users_own);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class.c_str(), keep_the_users_own);
}

void show_window_icon(SDL_Window* window, const std::filesystem::path& icon) {
    // Freed on every way out; SDL keeps its own copy of the icon's pixels.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        IMG_Load(icon.string().c_str()), SDL_FreeSurface);
    if (!picture) {
        log("cannot show the window icon " + icon.string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, picture.get());
}

} // namespace platform::sdl
