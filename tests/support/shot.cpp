/*
 * Loads an image file into a packed array of RGB pixels and answers questions about its colours.
 * Callers ask in content coordinates; the transform stored by the read turns these into pixel
 * positions, clamped to the picture. A default-made picture has no pixels and zero size, so its
 * queries yield zeros.
 */
#include "shot.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace testing_support {

std::optional<Shot> Shot::read(const std::filesystem::path& file,
                               const platform::display::Transform& content_to_pixels) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()),
                                                                          SDL_FreeSurface);
    if (!loaded)
        return std::nullopt;
    // Converting first gives three bytes a pixel in r, g, b order whatever the file held, which
    // the copy below relies on.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    if (!rgb)
        return std::nullopt;
    Shot shot;
    shot.file_ = file;
    shot.width_ = rgb->w;
    shot.height_ = rgb->h;
    shot.to_pixels_ = content_to_pixels;
    shot.pixels_.reserve(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h));
    const auto* bytes = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows start pitch bytes apart, which can exceed 3 * w: a row 5 pixels wide has 15 bytes
        // of colour but may take 16.
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x)
            shot.pixels_.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    return shot;
}

// The far edges are exclusive, so clamping to width_ and height_ keeps the loops in range, and an
// area wholly outside gives an empty box. Min and max keep the corners in order if the transform
// flips an axis.
Shot::PixelBox Shot::box_of(platform::display::Rect content) const {
    const auto a = to_pixels_.apply({content.x, content.y});
    const auto b = to_pixels_.apply({content.x + content.width, content.y + content.height});
    const auto clamp_x = [this](float v) { return std::clamp(static_cast<int>(v), 0, width_); };
    const auto clamp_y = [this](float v) { return std::clamp(static_cast<int>(v), 0, height_); };
    return {clamp_x(std::min(a.x, b.x)), clamp_y(std::min(a.y, b.y)), clamp_x(std::max(a.x, b.x)),
            clamp_y(std::max(a.y, b.y))};
}

Rgb Shot::at(platform::display::Point content) const {
    if (pixels_.empty())
        return {};
    const auto p = to_pixels_.apply(content);
    // Here the upper bound is a real index, hence the - 1; the empty check above keeps it from
    // falling below zero.
    const int x = std::clamp(static_cast<int>(p.x), 0, width_ - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

std::size_t Shot::colours(std::optional<platform::display::Rect> content) const {
    const PixelBox box = content ? box_of(*content) : PixelBox{0, 0, width_, height_};
    std::set<std::uint32_t> seen;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb c = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
            // Packs a colour into one number, so {1, 2, 3} becomes 0x010203 and equal colours
            // collapse in the set.
            seen.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    return seen.size();
}

Rgb Shot::mean(platform::display::Rect content) const {
    const PixelBox box = box_of(content);
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb c = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    if (n == 0)
        return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
            static_cast<std::uint8_t>(b / n)};
}

bool differs(Rgb a, Rgb b, int tolerance) {
    // Channels widen to int before subtracting, so differences may be negative. With tolerance 8,
    // 100 against 108 does not differ and 100 against 109 does.
    return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
           std::abs(a.b - b.b) > tolerance;
}

} // namespace testing_support
