#include "platform/render/renderer.hpp"

#include "platform/log.hpp"
#include "platform/render/sdl_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <stdexcept>

namespace platform::render {

std::unique_ptr<Renderer> Renderer::window(const std::string& title, int width, int height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError() +
                                 " (no display? run with --headless or under xvfb-run)");
    }
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->window_ == nullptr)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (r->renderer_ == nullptr)
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (r->renderer_ == nullptr)
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
    return r;
}

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height) {
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->target_ == nullptr)
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (r->renderer_ == nullptr)
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    r->width_ = width;
    r->height_ = height;
    return r;
}

Renderer::~Renderer() {
    life_.reset();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (target_ != nullptr)
        SDL_FreeSurface(target_);
}

void Renderer::resized(int width, int height) {
    if (window_ != nullptr) {
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    } else {
        width_ = width;
        height_ = height;
    }
}

void Renderer::draw(const display::Stage& stage) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto& bg = stage.background;
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255),
                           static_cast<Uint8>(bg.g * 255), static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // The stage's transform is in window pixels; so is the target the painter culls against.
    SdlPainter painter(renderer_, stage.scale(), life_,
                       {0, 0, static_cast<float>(std::max(width_, stage.window_width())),
                        static_cast<float>(std::max(height_, stage.window_height()))});
    const auto& root = stage.root();
    if (root.visible)
        root.draw(painter, stage.content_to_window().compose(root.local_transform()), 1);
    SDL_RenderPresent(renderer_);
}

bool Renderer::save_png(const std::filesystem::path& file) const {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr)
        return false;
    bool ok = false;
    if (target_ != nullptr) {
        ok = SDL_BlitSurface(target_, nullptr, shot, nullptr) == 0;
    } else {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                  shot->pitch) == 0;
    }
    if (ok)
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        log("cannot write the screenshot " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace platform::render
