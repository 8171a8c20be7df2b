/*
 * Owns an SDL renderer and what it draws on, a window or a surface in memory, and turns a display
 * tree into pixels and those into a PNG. The two factories build the object step by step and throw
 * when SDL refuses. Every draw makes a fresh painter, which learns from the flag set at creation
 * whether SDL rasterises on the processor. Saving copies the pixels to a surface of its own and
 * streams them through a writer that keeps the first error, so a failed write turns the result
 * false and its reason goes to the log.
 */
#include "platform/render/renderer.hpp"

#include "platform/log.hpp"
#include "platform/render/sdl_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::render {

std::unique_ptr<Renderer> Renderer::window(const std::string& title, int width, int height) {
    // Video is started only if nobody has done so yet, so a second window reuses it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError() +
                                 " (no display? run with --headless or under xvfb-run)");
    }
    // Held by the pointer from the start: a throw below runs the destructor, which frees whatever
    // was made so far.
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->window_ == nullptr)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // A renderer synchronised with the display is tried first; if there is none, SDL's software
    // one stands in.
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (r->renderer_ == nullptr)
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (r->renderer_ == nullptr)
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    // The size is kept in pixels, not as asked for: on a display of scale 2, a 400 by 300 window
    // can give 800 by 600.
    SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
    SDL_RendererInfo info{};
    // Asked of the renderer itself, since the first attempt may also have yielded a software one.
    r->software_ =
        SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return r;
}

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height) {
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->target_ == nullptr)
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    // This renderer draws straight into the surface, which must therefore outlive it.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (r->renderer_ == nullptr)
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    r->width_ = width;
    r->height_ = height;
    r->software_ = true;
    return r;
}

Renderer::~Renderer() {
    // Must come before the renderer is destroyed. Texture slots may live longer than this object,
    // and their deleters call SDL only while this token exists; SDL frees the textures along with
    // the renderer.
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
        // With a window the arguments go unused: SDL is asked for the size in pixels, which can
        // differ from the window's own units.
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    } else {
        width_ = width;
        height_ = height;
    }
}

void Renderer::draw(const display::Stage& stage) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto& bg = stage.background;
    // The fraction is dropped here, so 0.5 becomes 127.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255),
                           static_cast<Uint8>(bg.g * 255), static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // The stage's transform is in window pixels; so is the target the painter culls against.
    SdlPainter painter(renderer_, stage.scale(), life_,
                       {0, 0, static_cast<float>(std::max(width_, stage.window_width())),
                        static_cast<float>(std::max(height_, stage.window_height()))},
                       software_);
    const auto& root = stage.root();
    if (root.visible)
        root.draw(painter, stage.content_to_window().compose(root.local_transform()), 1);
    SDL_RenderPresent(renderer_);
}

namespace {

// A file written through SDL's stream interface that remembers a failed write: the PNG
// writer does not always pass one on, and a full disk then leaves a short file reported as
// written.
struct CheckedFile {
    int fd = -1;
    int error = 0;
};

// Returns the number of whole items written, as SDL expects: all of them or 0. A short write goes
// on where it stopped: of 8192 bytes, if 5000 are taken, the next round offers the other 3192.
// After one error every later call fails at once.
std::size_t write_checked(SDL_RWops* stream, const void* data, std::size_t size,
                          std::size_t count) {
    auto& file = *static_cast<CheckedFile*>(stream->hidden.unknown.data1);
    if (file.error != 0)
        return 0;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t left = size * count;
    while (left > 0) {
        const ssize_t written = ::write(file.fd, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno, so it counts as an input/output error; going round
        // again might never end.
        if (written <= 0) {
            file.error = written < 0 ? errno : EIO;
            SDL_SetError("%s", std::strerror(file.error));
            return 0;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return count;
}

// SDL_SetError returns -1, which is how a seek reports failure.
Sint64 no_seek(SDL_RWops* /*stream*/, Sint64 /*offset*/, int /*whence*/) {
    return SDL_SetError("a screenshot is written in one pass");
}

// Empty when the whole PNG is on the disk; why not otherwise. A file made here that could not
// be written in full is removed rather than left looking like a picture.
std::string write_png(SDL_Surface* picture, const std::filesystem::path& path) {
    std::error_code ignored;
    // Must be asked before the open below, which creates the file.
    const bool existed = std::filesystem::exists(path, ignored);
    CheckedFile file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0)
        return std::strerror(errno);
    SDL_RWops* stream = SDL_AllocRW();
    std::string failure;
    if (stream == nullptr) {
        failure = SDL_GetError();
    } else {
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &file;
        stream->write = write_checked;
        stream->seek = no_seek;
        // The 0 leaves the stream to be freed here.
        const bool encoded = IMG_SavePNG_RW(picture, stream, 0) == 0;
        // Frees only the stream's structure; the descriptor stays open until the close below.
        SDL_FreeRW(stream);
        // The writer's error goes first: it names the cause, and it counts even when the encoder
        // reports success.
        if (file.error != 0)
            failure = std::strerror(file.error);
        else if (!encoded)
            failure = SDL_GetError();
    }
    // The last buffered bytes of a nearly full disk, or of a network file, fail only here.
    if (::close(file.fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    // A file that was there before the call is never removed, nor is anything but a regular file.
    if (!failure.empty() && !existed) {
        struct stat about {};
        if (::stat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode))
            ::unlink(path.c_str());
    }
    return failure;
}

} // namespace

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
    // From here on an empty reason means success.
    std::string failure = ok ? write_png(shot, file) : std::string(SDL_GetError());
    ok = failure.empty();
    if (!ok)
        log("cannot write the screenshot " + file.string() + ": " + failure);
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace platform::render
