#include "platform/display/assets.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::display::Stage;

TEST(Stage, LetterBoxesTheContentAreaInAnyWindow) {
    struct Case {
        int w, h;
        float scale, x, y, width, height;
    };
    for (const Case c : {Case{320, 480, 1, 0, 0, 320, 480}, Case{640, 960, 2, 0, 0, 320, 480},
                         Case{720, 1280, 2.25f, 0, -44.444f, 320, 568.889f},
                         Case{1536, 2048, 4.2667f, 0, 0, 360, 480},
                         Case{1000, 100, 100.0f / 480, 0, 0, 4800, 480}}) {
        Stage stage(c.w, c.h, 20);
        EXPECT_NEAR(stage.scale(), c.scale, 1e-3) << c.w << "x" << c.h;
        const auto area = stage.visible_area();
        EXPECT_NEAR(area.width, c.width, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(area.height, c.height, 1e-2) << c.w << "x" << c.h;
        EXPECT_NEAR(area.x, -(area.width - 320) / 2, 1e-2);
        EXPECT_NEAR(area.y, -(area.height - 480) / 2, 1e-2);
        // The content area's centre stays the window's centre.
        const auto centre = stage.to_content({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, 160, 1e-2);
        EXPECT_NEAR(centre.y, 240, 1e-2);
    }
}

TEST(Edges, FollowPositionAnchorAndDrawnSize) {
    auto rect = platform::display::RectShape::create(40, 20);
    rect->x = 100;
    rect->y = 50;
    EXPECT_EQ(platform::display::xMin(*rect), 80);
    EXPECT_EQ(platform::display::xMax(*rect), 120);
    EXPECT_EQ(platform::display::yMin(*rect), 40);
    EXPECT_EQ(platform::display::yMax(*rect), 60);
    rect->anchor_x = 0;
    rect->anchor_y = 1;
    rect->x_scale = 2;
    EXPECT_EQ(platform::display::xMin(*rect), 100);
    EXPECT_EQ(platform::display::xMax(*rect), 180);
    EXPECT_EQ(platform::display::yMin(*rect), 30);
}

class Pictures : public ::testing::Test {
protected:
    Pictures()
        : dir_(fs::temp_directory_path() / ("calvessa-pictures-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "assets/img");
        write("assets/img/both.png", 10);
        write("assets/img/both@2x.png", 20);
        write("assets/img/both@4x.png", 40);
        write("assets/img/plain.png", 10);
        write("assets/img/doubled@2x.png", 20); // a tree packed for one scale only
        fs::create_directories(dir_ / "fonts");
        for (const char* face : {"RobotoCondensed-Regular.ttf"}) {
            fs::copy_file(fs::path(CALVESSA_TEST_FONTS) / "fonts" / face, dir_ / "fonts" / face,
                          fs::copy_options::overwrite_existing);
        }
    }
    ~Pictures() override { fs::remove_all(dir_); }
    void write(const char* path, int size) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, (dir_ / path).c_str());
        SDL_FreeSurface(s);
    }
    fs::path dir_;
};

TEST_F(Pictures, TheVariantFollowsTheDisplayScale) {
    struct Case {
        float scale;
        int both_px;
        int plain_px;
    };
    // Only the "@2x" file of "doubled" exists: every scale shows it, at its own density.
    for (const Case c : {Case{1, 10, 10}, Case{1.49f, 10, 10}, Case{1.5f, 20, 10},
                         Case{2.9f, 20, 10}, Case{3, 40, 10}}) {
        platform::display::Assets assets(dir_, c.scale);
        EXPECT_EQ(assets.bitmap("assets/img/both.png")->pixel_width(), c.both_px) << c.scale;
        EXPECT_EQ(assets.bitmap("assets/img/plain.png")->pixel_width(), c.plain_px) << c.scale;
        EXPECT_EQ(assets.bitmap("assets/img/doubled.png")->pixel_width(), 20) << c.scale;
        EXPECT_EQ(platform::display::Image::create(assets, "assets/img/doubled.png")->width(), 10)
            << c.scale;
        // Whatever the variant, an image without a size is its picture's size in points.
        EXPECT_EQ(platform::display::Image::create(assets, "assets/img/both.png")->width(), 10)
            << c.scale;
    }
    platform::display::Assets assets(dir_, 2);
    EXPECT_EQ(platform::display::Image::create(assets, "assets/img/missing.png", 10, 10), nullptr);
}

TEST_F(Pictures, TextsWrapMeasureAndClip) {
    platform::display::Assets assets(dir_, 2);
    auto one_line = platform::display::Text::create(assets, {.text = "Calvessa", .size = 14});
    EXPECT_GT(one_line->width(), 20);
    EXPECT_EQ(one_line->lines().size(), 1u);
    auto wrapped = platform::display::Text::create(
        assets,
        {.text = "A viewpoint over the roofs and the river\nat dusk", .size = 14, .width = 100});
    EXPECT_EQ(wrapped->width(), 100);
    EXPECT_GE(wrapped->lines().size(), 3u);
    EXPECT_EQ(wrapped->lines().back(), "at dusk");
    EXPECT_NEAR(wrapped->height(),
                wrapped->line_height() * static_cast<float>(wrapped->lines().size()), 1e-3);
    auto clipped = platform::display::Text::create(
        assets, {.text = "one two three four five six", .size = 14, .width = 40, .height = 20});
    EXPECT_EQ(clipped->height(), 20);
    // A missing font is reported by drawing nothing, not by failing.
    auto no_font = platform::display::Text::create(assets, {.text = "x", .font = "NoSuchFace"});
    EXPECT_EQ(no_font->width(), 0);
}

TEST(WrapLines, BreaksAtBlanksAndInsideWordsOnlyWhenNeeded) {
    const auto measure = [](const std::string& s) {
        return static_cast<int>(s.size());
    }; // 1 px a byte
    EXPECT_EQ(platform::display::wrap_lines("aa bb cc", 5, measure),
              (std::vector<std::string>{"aa bb", "cc"}));
    EXPECT_EQ(platform::display::wrap_lines("abcdefgh", 3, measure),
              (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(platform::display::wrap_lines("a\n\nb", 0, measure),
              (std::vector<std::string>{"a", "", "b"}));
    // A multi-byte character is never split.
    EXPECT_EQ(platform::display::wrap_lines("ééé", 4, measure),
              (std::vector<std::string>{"éé", "é"}));
}

TEST(Renderer, DrawsTheTreeOffscreenWithTheLetterBox) {
    auto renderer = platform::render::Renderer::offscreen(320, 600);
    Stage stage(320, 600, 20);
    auto rect = platform::display::RectShape::create(20, 20, {1, 0, 0, 1});
    rect->x = 160;
    rect->y = 240;
    stage.screen_layer().insert(rect);
    renderer->draw(stage);
    const fs::path file =
        fs::temp_directory_path() / ("calvessa-render-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->save_png(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto pixel = [&](int x, int y) {
        return static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(160, 300), 0xFF0000u); // content (160, 240) sits 60 px down in a taller window
    EXPECT_EQ(pixel(160, 250), 0x000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    fs::remove(file);
}

} // namespace
