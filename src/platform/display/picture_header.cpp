#include "platform/display/picture_header.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace platform::display {
namespace {

std::uint32_t big_endian(std::span<const unsigned char> bytes) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes)
        value = (value << 8U) | byte;
    return value;
}

std::optional<PictureSize> png_size(const ReadAt& read_at) {
    // The signature, then the first chunk, which must be IHDR: length 13, width, height.
    std::array<unsigned char, 24> head{};
    if (!read_at(0, head))
        return std::nullopt;
    static constexpr std::array<unsigned char, 16> expected{
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(expected.begin(), expected.end(), head.begin()))
        return std::nullopt;
    const PictureSize size{big_endian(std::span(head).subspan(16, 4)),
                           big_endian(std::span(head).subspan(20, 4))};
    // PNG allows at most 2^31 - 1 a side, and never 0.
    if (size.width == 0 || size.height == 0 || size.width > 0x7FFFFFFFU ||
        size.height > 0x7FFFFFFFU)
        return std::nullopt;
    return size;
}

bool is_start_of_frame(unsigned char marker) {
    // SOF0 to SOF15, but for DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpeg_size(const ReadAt& read_at) {
    std::array<unsigned char, 2> start{};
    if (!read_at(0, start) || start[0] != 0xFF || start[1] != 0xD8)
        return std::nullopt;
    std::uint64_t offset = 2;
    // Each segment is read by its length, never scanned: a broken file ends the walk at the
    // file's end or at this many segments, whichever comes first.
    for (int segment = 0; segment < 4096; ++segment) {
        std::array<unsigned char, 2> marker{};
        if (!read_at(offset, marker) || marker[0] != 0xFF)
            return std::nullopt;
        if (marker[1] == 0xFF) { // fill byte before a marker
            ++offset;
            continue;
        }
        offset += 2;
        const unsigned char kind = marker[1];
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7))
            continue; // markers without a segment
        if (kind == 0xD8 || kind == 0xD9 || kind == 0xDA)
            return std::nullopt; // a second start, the end or the scan before any frame
        std::array<unsigned char, 2> length_bytes{};
        if (!read_at(offset, length_bytes))
            return std::nullopt;
        const std::uint32_t length = big_endian(length_bytes);
        if (length < 2)
            return std::nullopt;
        if (is_start_of_frame(kind)) {
            // Length, precision, height, width.
            std::array<unsigned char, 5> frame{};
            if (length < 7 || !read_at(offset + 2, frame))
                return std::nullopt;
            const PictureSize size{big_endian(std::span(frame).subspan(3, 2)),
                                   big_endian(std::span(frame).subspan(1, 2))};
            // A height of 0 is given later by a DNL segment: not known from the header.
            if (size.width == 0 || size.height == 0)
                return std::nullopt;
            return size;
        }
        offset += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> read_picture_size(const ReadAt& read_at) {
    if (auto size = png_size(read_at))
        return size;
    return jpeg_size(read_at);
}

std::optional<PictureSize> read_picture_size(std::span<const unsigned char> bytes) {
    return read_picture_size([bytes](std::uint64_t offset, std::span<unsigned char> into) {
        if (offset > bytes.size() || into.size() > bytes.size() - offset)
            return false;
        std::memcpy(into.data(), bytes.data() + offset, into.size());
        return true;
    });
}

std::optional<std::string> refuse_picture_size(PictureSize size, float density) {
    const auto side = static_cast<std::uint64_t>(static_cast<double>(kLargestPictureSidePoints) *
                                                 std::max(1.0f, density));
    const std::string pixels = std::to_string(size.width) + " × " + std::to_string(size.height);
    if (size.width > side || size.height > side) {
        return pixels + " pixels is more than " + std::to_string(kLargestPictureSidePoints) +
               " points a side";
    }
    if (static_cast<std::uint64_t>(size.width) * size.height > kLargestPicturePixels) {
        return pixels + " pixels is more than the " + std::to_string(kLargestPicturePixels) +
               " pixels a picture may hold";
    }
    return std::nullopt;
}

std::optional<PictureSize> read_picture_size(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    return read_picture_size([&in](std::uint64_t offset, std::span<unsigned char> into) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
        return in.gcount() == static_cast<std::streamsize>(into.size());
    });
}

} // namespace platform::display
