#pragma once
// A picture's size read from its header, before anything is decoded: a file of a few
// kilobytes may claim thousands of pixels a side and cost gigabytes once decoded, so the
// size is checked first. PNG and JPEG, the kinds the app ships, are understood.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace platform::display {

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Reads `into.size()` bytes at `offset` of the file; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<unsigned char> into)>;

/// The size a PNG or JPEG header gives, or nothing when the bytes are neither, or their
/// header is broken or gives no size.
[[nodiscard]] std::optional<PictureSize> read_picture_size(const ReadAt& read_at);

/// The same, over bytes in memory.
[[nodiscard]] std::optional<PictureSize> read_picture_size(std::span<const unsigned char> bytes);

/// The same, from the head of a regular file (nothing for anything else: a FIFO is not read).
[[nodiscard]] std::optional<PictureSize> read_picture_size(const std::filesystem::path& file);

/// The largest picture decoded. Nothing the app shows is wider or higher than this many
/// points, at the picture's own density...
inline constexpr std::uint32_t kLargestPictureSidePoints = 4096;
/// ...and no picture holds more pixels than this (64 MB once decoded): what the app ships
/// is at most a screenful at four pixels a point.
inline constexpr std::uint64_t kLargestPicturePixels = 16U << 20U;

/// Why a picture of `size` at `density` pixels a point is not decoded, or nothing when it
/// may be.
[[nodiscard]] std::optional<std::string> refuse_picture_size(PictureSize size, float density);

} // namespace platform::display
