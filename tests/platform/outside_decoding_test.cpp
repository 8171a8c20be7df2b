/*
 * Checks how pictures are handed to a decoder outside Assets and drawn once their pixels come
 * back. The fixture writes pure red files and the tests deliver green pixels, so the colour a
 * PixelPainter records tells which side decoded a picture. Drawing an Image is what sends its file
 * out through the OutsideDecoding callback; delivered() brings the answer in, and a later draw
 * shows it or falls back to the file.
 */
#include "platform/display/assets.hpp"
#include "platform/display/image.hpp"
#include "platform/display/outside_decoding.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::display::Color;
using platform::display::OutsideDecoding;
using platform::display::Point;
using platform::display::Rect;
using platform::display::Transform;

// Keeps the colour of the first pixel of each surface drawn.
class PixelPainter final : public platform::display::Painter {
public:
    [[nodiscard]] float pixel_scale() const override { return 1; }
    void fill_rect(const Transform&, const Rect&, Color) override {}
    void stroke_rect(const Transform&, const Rect&, float, Color) override {}
    void draw_surface(const Transform&, const Rect&, SDL_Surface& surface,
                      platform::display::TextureSlot&, unsigned, Color) override {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_LockSurface(&surface);
        const Uint32 pixel = *static_cast<const Uint32*>(surface.pixels);
        SDL_UnlockSurface(&surface);
        // A surface with three bytes a pixel is put together byte by byte, lowest first, so the
        // bytes 255, 0, 0 become 0x0000FF. The surface's own format then says which of those bits
        // are red.
        if (surface.format->BytesPerPixel == 3) {
            const auto* bytes = static_cast<const Uint8*>(surface.pixels);
            SDL_GetRGB(static_cast<Uint32>(bytes[0] | bytes[1] << 8 | bytes[2] << 16),
                       surface.format, &r, &g, &b);
        } else {
            SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
        }
        drawn.push_back({r, g, b});
    }
    void fill_polygon(const Transform&, std::span<const Point>, Color) override {}
    void stroke_polyline(const Transform&, std::span<const Point>, float, Color) override {}
    void fill_circle(const Transform&, Point, float, Color) override {}
    void push_clip(const Transform&, const Rect&) override {}
    void pop_clip() override {}
    // Ints rather than bytes, so that a failed check prints a number and not a character.
    struct Rgb {
        int r, g, b;
    };
    std::vector<Rgb> drawn;
};

// Gives each test a folder named after the process id, so that test processes running side by side
// do not share files, and removes it with all its contents afterwards. The three pictures differ
// in kind and size because those decide whether a picture is sent out.
class OutsidePictures : public ::testing::Test {
protected:
    OutsidePictures()
        : dir_(fs::temp_directory_path() / ("calvessa-outside-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "photos");
        save("photos/red.jpg", 24, 16, true);
        save("photos/icon.png", 8, 8, false);
        save("photos/banner.png", 256, 128, false);
    }
    ~OutsidePictures() override { fs::remove_all(dir_); }

    // JPEG is lossy even at quality 95, so red read back from such a file may not be exactly 255;
    // checks on it need some slack.
    void save(const char* path, int width, int height, bool jpeg) const {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        if (jpeg)
            IMG_SaveJPG(s, (dir_ / path).c_str(), 95);
        else
            IMG_SavePNG(s, (dir_ / path).c_str());
        SDL_FreeSurface(s);
    }

    // The returned handle owns its surface, and passing it to delivered() hands that ownership on.
    static OutsideDecoding::Pixels green(int width, int height) {
        OutsideDecoding::Pixels pixels(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 0, 255, 0, 255));
        return pixels;
    }

    // The full path is what the callback is given, and delivered() must be called with the same
    // text to match the waiting picture.
    [[nodiscard]] std::string file(const char* path) const { return (dir_ / path).string(); }

    fs::path dir_;
};

// A photo sent outside has its header's size at once and is asked for once; it draws nothing
// until its pixels come back, and then draws them.
TEST_F(OutsidePictures, APhotoHasItsSizeAtOnceAndShowsThePixelsDecodedOutside) {
    platform::display::Assets assets(dir_, 1);
    std::vector<std::string> asked;
    // Returning true means the outside takes the file and will answer later through delivered().
    // The list is held by reference, so it must live as long as drawing can still ask.
    auto outside = std::make_shared<OutsideDecoding>([&](const std::string& f) {
        asked.push_back(f);
        return true;
    });
    assets.decode_outside(outside);

    auto photo = platform::display::Image::create(assets, "photos/red.jpg", 12, 8);
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->decodes()) << "the header's size stands while it is decoded";
    EXPECT_EQ(assets.bitmap("photos/red.jpg")->pixel_width(), 24);
    PixelPainter painter;
    photo->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    // The second draw comes while the picture is still waiting, the moment when a second request
    // could slip out.
    photo->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    EXPECT_TRUE(painter.drawn.empty());
    EXPECT_EQ(asked, std::vector<std::string>{file("photos/red.jpg")}) << "asked once";
    EXPECT_EQ(outside->waiting(), 1u);

    EXPECT_TRUE(outside->delivered(file("photos/red.jpg"), green(24, 16)));
    // Nothing waits for this file any more, so a repeated answer is turned down and the return
    // value says so.
    EXPECT_FALSE(outside->delivered(file("photos/red.jpg"), green(24, 16))) << "came already";
    EXPECT_EQ(outside->waiting(), 0u);
    photo->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    ASSERT_EQ(painter.drawn.size(), 1u);
    EXPECT_EQ(painter.drawn[0].g, 255) << "the pixels from outside, not the file's red";
    // Pixels that came from outside count as a decoded picture too.
    EXPECT_EQ(assets.pictures_decoded(), 1);

    // A PNG as large as a banner goes out too, an icon does not.
    auto banner = platform::display::Image::create(assets, "photos/banner.png", 64, 32);
    auto icon = platform::display::Image::create(assets, "photos/icon.png", 8, 8);
    // The banner has 256 × 128 = 32768 pixels, the icon only 64. The banner is asked for but never
    // delivered, so it adds nothing to the drawn list, which grows from one to two by the icon
    // alone.
    banner->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    icon->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{file("photos/red.jpg"), file("photos/banner.png")}));
    EXPECT_EQ(painter.drawn.size(), 2u) << "the icon, decoded here";
}

// What the outside cannot take or decode is decoded here from its file; a small PNG is not
// sent out; pixels past the limits a file's header is held to are refused as its header would be.
TEST_F(OutsidePictures, WhatTheOutsideCannotDecodeIsDecodedHereAndItsPixelsKeepToTheLimits) {
    // takes is the callback's answer, delivers tells whether green pixels or null come back, and
    // drawn is how many surfaces the photo should have painted by the end. A refusal falls back to
    // the file within the same draw, while a null delivery does so at the next one. Pixels 4097
    // wide, one past the 4096 allowed at density 1, are dropped with no fallback, so nothing is
    // drawn.
    struct Case {
        const char* what;
        bool takes;
        bool delivers;
        int width;
        std::size_t drawn;
        int red;
    };
    for (const Case& c : {Case{"refused", false, false, 0, 1, 255},
                          Case{"undecodable outside", true, false, 0, 1, 255},
                          Case{"past the limits", true, true, 4097, 0, 0}}) {
        SCOPED_TRACE(c.what);
        platform::display::Assets assets(dir_, 1);
        std::vector<std::string> asked;
        auto outside = std::make_shared<OutsideDecoding>([&](const std::string& f) {
            asked.push_back(f);
            return c.takes;
        });
        assets.decode_outside(outside);
        auto photo = platform::display::Image::create(assets, "photos/red.jpg", 12, 8);
        auto icon = platform::display::Image::create(assets, "photos/icon.png", 8, 8);
        PixelPainter painter;
        icon->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
        ASSERT_EQ(painter.drawn.size(), 1u) << "an icon is decoded here at once";
        // The photo already exists here but has not been drawn, so creating an Image asks for
        // nothing.
        EXPECT_EQ(asked.size(), 0u);
        // Cleared so that the counts below are the photo's alone.
        painter.drawn.clear();
        photo->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
        if (c.takes) {
            outside->delivered(file("photos/red.jpg"), c.delivers ? green(c.width, 1) : nullptr);
            photo->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
        }
        // Stops the test on a mismatch, because the first entry is read next.
        ASSERT_EQ(painter.drawn.size(), c.drawn);
        if (c.drawn > 0) {
            EXPECT_GT(painter.drawn[0].r, 200) << "decoded here from the file";
        }
        // Still one after the second draw: a file that failed outside is not sent there again.
        EXPECT_EQ(asked.size(), 1u);
    }
}

} // namespace
