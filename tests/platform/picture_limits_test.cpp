// What a picture file must be before it is decoded: a PNG or JPEG whose header gives a size
// within the limits, a regular file, inside the resources. A decompression bomb, a name that
// climbs out of the resources, a FIFO or a directory is refused with one log line.

#include "platform/display/assets.hpp"
#include "platform/display/picture_header.hpp"
#include "platform/log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using platform::display::Assets;
using platform::display::PictureSize;
using platform::display::read_picture_size;
using platform::display::refuse_picture_size;
using Bytes = std::vector<unsigned char>;

// Writes the highest byte first, as PNG stores its numbers: 30000 is 0x7530 and becomes 00 00 75
// 30. The shift is signed because the loop ends by going below zero.
void put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> static_cast<unsigned>(shift)));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. That is why start is taken after the length is written. It is an index and not a
// pointer, since the inserts may move the buffer. type must have at least four characters.
void chunk(Bytes& png, const char* type, const Bytes& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, static_cast<std::uint32_t>(
                   crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A grey PNG of `width` × `height` whose image data holds `rows` rows of zeros, squeezed by
// zlib: a few kilobytes that would decode to width × height bytes.
Bytes bomb_png(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0}); // 8-bit grey, no interlace
    chunk(png, "IHDR", header);
    // rows may be far fewer than height: the header still claims the full size, and only the rows
    // given cost memory here. For a width of 30000, 100 rows make 100 × 30001 = 3000100 bytes of
    // zeros.
    const Bytes raw(static_cast<std::size_t>(rows) * (width + 1), 0); // filter byte + pixels
    // The bound is the worst case for the buffer. compress2 overwrites it with the size really
    // used, to which the buffer is then cut.
    uLongf squeezed_size = compressBound(static_cast<uLong>(raw.size()));
    Bytes squeezed(squeezed_size);
    // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
    // returns bytes.
    EXPECT_EQ(
        compress2(squeezed.data(), &squeezed_size, raw.data(), static_cast<uLong>(raw.size()), 9),
        Z_OK);
    squeezed.resize(squeezed_size);
    chunk(png, "IDAT", squeezed);
    chunk(png, "IEND", {});
    return png;
}

// The height goes before the width, each with its high byte first, so 1200 × 800 is written as 03
// 20 04 B0. The bytes end with the frame header and hold no image data, which is enough for
// reading a size.
Bytes jpeg_with_frame(std::uint16_t width, std::uint16_t height) {
    // SOI, an APP0 segment to walk over, then SOF0: length 11, precision, height, width...
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F', 0xFF, 0xFF, 0xC0, 0, 11, 8};
    jpeg.insert(jpeg.end(), {static_cast<unsigned char>(height >> 8U),
                             static_cast<unsigned char>(height & 0xFFU),
                             static_cast<unsigned char>(width >> 8U),
                             static_cast<unsigned char>(width & 0xFFU), 1, 1, 0x11, 0});
    return jpeg;
}

TEST(PictureHeader, GivesTheSizeOfAPngOrAJpegAndNothingForAnythingElse) {
    struct Case {
        const char* label;
        Bytes bytes;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    };
    // Far over the limits, and still its size is given: reading a size and judging it are separate
    // steps.
    Bytes png = bomb_png(30000, 20000, 1);
    Bytes no_ihdr = png;
    // Byte 12 is the first letter of the chunk's type, after eight bytes of signature and four of
    // length.
    no_ihdr[12] = 'X';
    Bytes zero_wide = bomb_png(0, 5, 0);
    Bytes no_height_yet = jpeg_with_frame(640, 0); // given by a later DNL segment
    Bytes scan_first{0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    // A start marker followed by nothing but 0xFF, which may pad the space before a marker. The
    // reader has to stop at the end of the data without finding one.
    Bytes endless_fill(4096, 0xFF);
    endless_fill[1] = 0xD8;
    endless_fill[0] = 0xFF;
    // The png cut to 20 bytes still holds the signature, the chunk's length and type and the
    // width, but not the height, so half a size must not be given.
    const std::array cases{
        Case{"png", png, {{30000, 20000}}},
        Case{"jpeg", jpeg_with_frame(1200, 800), {{1200, 800}}},
        Case{"png cut in its header", Bytes(png.begin(), png.begin() + 20), std::nullopt},
        Case{"png whose first chunk is not IHDR", no_ihdr, std::nullopt},
        Case{"png 0 wide", zero_wide, std::nullopt},
        Case{"jpeg without a height", no_height_yet, std::nullopt},
        Case{"jpeg scan before any frame", scan_first, std::nullopt},
        Case{"jpeg of fill bytes", endless_fill, std::nullopt},
        Case{"text", Bytes{'r', 'o', 'o', 't', ':', 'x', ':', '0'}, std::nullopt},
        Case{"nothing", Bytes{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto size = read_picture_size(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.label;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.label;
            EXPECT_EQ(size->height, c.size->second) << c.label;
        }
    }
}

// A side may have 4096 points, and density turns points into pixels: 4096 at 1, 8192 at 2, 16384
// at 4. The result is truthy when a picture is refused. A square of 16000 passes the side check at
// density 4 but has 256 million pixels, so it fails on the total instead.
TEST(PictureHeader, TheLimitsFollowTheDensity) {
    EXPECT_FALSE(refuse_picture_size({4096, 10}, 1));
    EXPECT_TRUE(refuse_picture_size({4097, 10}, 1));
    EXPECT_FALSE(refuse_picture_size({8192, 10}, 2));
    EXPECT_TRUE(refuse_picture_size({30000, 30000}, 4));
    // Within the sides at four pixels a point, but beyond the pixel budget.
    EXPECT_TRUE(refuse_picture_size({16000, 16000}, 4));
    EXPECT_FALSE(refuse_picture_size({1280, 1920}, 4));
}

// Every picture the app ships passes the limits, at the density its name gives.
TEST(PictureHeader, EveryShippedPicturePasses) {
    int checked = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(CALVESSA_TEST_FONTS) / "assets" / "img")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !(name.ends_with(".png") || name.ends_with(".jpg")))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        const auto size = read_picture_size(bytes);
        ASSERT_TRUE(size) << entry.path();
        const std::string stem = entry.path().stem().string();
        const float density = stem.ends_with("@4x") ? 4.0f : stem.ends_with("@2x") ? 2.0f : 1.0f;
        EXPECT_FALSE(refuse_picture_size(*size, density)) << entry.path();
        ++checked;
    }
    // Without this, a folder with no pictures in it would let the test pass unchecked.
    EXPECT_GT(checked, 0);
}

// Builds a resources folder with one good picture in it and another good picture just outside, and
// collects the log lines written while a test runs, so that refusals can be counted.
class RefusedPictures : public ::testing::Test {
protected:
    RefusedPictures()
        : root_(fs::temp_directory_path() / ("calvessa-refused-" + std::to_string(::getpid()))),
          resources_(root_ / "resources"),
          sink_([this](std::string_view line) { lines_.emplace_back(line); }) {
        fs::create_directories(resources_ / "assets/img");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (resources_ / "assets/img/fine.png").c_str());
        IMG_SavePNG(s, (root_ / "outside.png").c_str());
        SDL_FreeSurface(s);
    }
    ~RefusedPictures() override { fs::remove_all(root_); }
    void write(const fs::path& file, const Bytes& bytes) const {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root_;
    fs::path resources_;
    std::vector<std::string> lines_;
    // Declared after lines_ so that the list exists before a line can arrive and the sink is gone
    // before the list is destroyed.
    platform::ScopedLogSink sink_;
};

TEST_F(RefusedPictures, ABombIsRefusedFromItsHeaderWithOneLine) {
    const Bytes bomb = bomb_png(30000, 30000, 100);
    EXPECT_LT(bomb.size(), 16U * 1024) << "a few kilobytes";
    write(resources_ / "assets/img/bomb.png", bomb);
    Assets assets(resources_, 1);
    const auto bitmap = assets.bitmap("assets/img/bomb.png");
    // A picture refused for its size still gives a bitmap, only an empty one with no surface and
    // no width, whereas a name that may not be opened gives null.
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->surface(), nullptr);
    EXPECT_EQ(bitmap->pixel_width(), 0);
    // Asking for the surface and the width has added no further line. This is counted before the
    // good picture is loaded, which shows that one refusal does not stop others.
    ASSERT_EQ(lines_.size(), 1U);
    EXPECT_NE(lines_[0].find("30000 × 30000 pixels is more than 4096 points a side"),
              std::string::npos)
        << lines_[0];
    EXPECT_TRUE(assets.bitmap("assets/img/fine.png")->surface() != nullptr);
}

// The target of all three names is a real, valid PNG, so null can only come from where it lies.
// The link's own name stays inside the resources, so looking for ".." in a name would not catch
// it; where it leads has to be followed.
TEST_F(RefusedPictures, NamesThatLeaveTheResourcesAreNotOpened) {
    fs::create_symlink(root_ / "outside.png", resources_ / "assets/img/link_out.png");
    Assets assets(resources_, 1);
    for (const char* name :
         {"assets/img/../../../outside.png", "../outside.png", "assets/img/link_out.png"}) {
        EXPECT_EQ(assets.bitmap(name), nullptr) << name;
    }
    EXPECT_EQ(lines_.size(), 3U);
    // A name may contain ".." as long as it ends up inside.
    EXPECT_NE(assets.bitmap("assets/img/../img/fine.png"), nullptr) << "inside is inside";
}

TEST_F(RefusedPictures, AFifoOrADirectoryIsNoPicture) {
    // Opening a FIFO to read normally blocks until someone writes, so a loader that simply opened
    // it would hang here. Both names end in .png, so the ending cannot tell them from pictures.
    ASSERT_EQ(::mkfifo((resources_ / "assets/img/fifo.png").c_str(), 0600), 0);
    fs::create_directory(resources_ / "assets/img/folder.png");
    Assets assets(resources_, 1);
    EXPECT_EQ(assets.bitmap("assets/img/fifo.png"), nullptr);
    EXPECT_EQ(assets.bitmap("assets/img/folder.png"), nullptr);
}

} // namespace
