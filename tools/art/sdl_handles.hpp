#pragma once
// Owning handles for the SDL objects the art builder uses.

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>

namespace tools::art {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

/// SDL with no subsystem (surfaces only, so it runs headless), SDL_image's PNG and JPEG
/// savers and SDL_ttf, for the lifetime of the object.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

/// A blank 32-bit RGBA surface; throws when SDL cannot make one.
SurfacePtr make_surface(int width, int height);

} // namespace tools::art
