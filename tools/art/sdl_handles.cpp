/*
 * Brings up SDL, SDL_image and SDL_ttf together, shuts them down in reverse, and makes blank
 * surfaces that free themselves.
 */
#include "sdl_handles.hpp"

#include <SDL_image.h>
#include <stdexcept>
#include <string>

namespace tools::art {

// A constructor that throws never gets its destructor run, so each failure branch shuts down
// whatever had already started.
SdlSession::SdlSession() {
    if (SDL_Init(0) != 0)
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    // Loading the codecs here, on one thread, keeps the workers from racing to load them.
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the set of loaded codecs, so the mask check also catches only one of the
    // two loading.
    if ((IMG_Init(wanted) & wanted) != wanted) {
        const std::string error = IMG_GetError();
        SDL_Quit();
        throw std::runtime_error("IMG_Init (PNG, JPEG): " + error);
    }
    if (TTF_Init() != 0) {
        const std::string error = TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error("TTF_Init: " + error);
    }
}

SdlSession::~SdlSession() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

SurfacePtr make_surface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    return surface;
}

} // namespace tools::art
