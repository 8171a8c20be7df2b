#pragma once
// A screenshot read back from the PNG file it was written to, so that a picture test checks
// what the file holds: the picture the app drew, not just that some file exists.

#include "platform/display/geometry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

/// One pixel, 8 bits a channel.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Shot {
public:
    /// No picture: what a screenshot that could not be written gives.
    Shot() = default;
    /// Reads `file`; nothing when it is not a readable PNG.
    static std::optional<Shot> read(const std::filesystem::path& file,
                                    const platform::display::Transform& content_to_pixels);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return pixels_.empty(); }
    /// The pixel under a point of the content area (clamped to the picture).
    [[nodiscard]] Rgb at(platform::display::Point content) const;
    /// How many different colours the area shows (the whole picture when none is given).
    [[nodiscard]] std::size_t colours(std::optional<platform::display::Rect> content = {}) const;
    /// The mean colour of an area of the content.
    [[nodiscard]] Rgb mean(platform::display::Rect content) const;

private:
    std::filesystem::path file_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
    platform::display::Transform to_pixels_;

    struct PixelBox {
        int x0, y0, x1, y1;
    };
    [[nodiscard]] PixelBox box_of(platform::display::Rect content) const;
};

/// Whether two colours differ by more than `tolerance` in some channel.
bool differs(Rgb a, Rgb b, int tolerance = 8);

} // namespace testing_support
