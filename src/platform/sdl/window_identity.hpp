#pragma once
// How a desktop knows the app's window: its class (X11's WM_CLASS, Wayland's app id), which a
// launcher entry's StartupWMClass names so that the task bar groups the window under the
// entry, and its icon.

#include <filesystem>
#include <string>

struct SDL_Window;

namespace platform::sdl {

/// Names the class of the windows made from now on. SDL reads it when video starts, so call it
/// before; a class the user set in SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS wins.
void name_window_class(const std::string& window_class);

/// Shows the picture in `icon` (a PNG) as the window's icon; a file that cannot be read leaves
/// the system's default icon and a log line.
void show_window_icon(SDL_Window* window, const std::filesystem::path& icon);

} // namespace platform::sdl
