#pragma once
// Draws the display tree through SDL_Renderer, into a window or into an offscreen surface
// (no display needed), and writes what it drew to PNG.

#include "platform/display/stage.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform::render {

class Renderer {
public:
    /// A window of the given size. Throws std::runtime_error with SDL's reason on failure.
    static std::unique_ptr<Renderer> window(const std::string& title, int width, int height);
    /// An offscreen target of the given size in pixels.
    static std::unique_ptr<Renderer> offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears to the stage's background, draws the tree and presents it.
    void draw(const display::Stage& stage);
    /// Writes the last frame drawn to a PNG file; false (and a log line) on failure.
    bool save_png(const std::filesystem::path& file) const;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] SDL_Window* sdl_window() const { return window_; }
    [[nodiscard]] SDL_Renderer* sdl_renderer() const { return renderer_; }
    /// Follows a change of the window's size.
    void resized(int width, int height);

private:
    Renderer() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr; // offscreen only
    int width_ = 0;
    int height_ = 0;
    // Whether SDL rasterises on the processor (offscreen, or a window without a GPU).
    bool software_ = false;
    // Textures hold a weak reference to this token and skip their destruction once the
    // renderer (which destroys all its textures itself) is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace platform::render
