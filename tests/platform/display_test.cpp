#include "platform/display/assets.hpp"
#include "platform/display/clip_stack.hpp"
#include "platform/display/decode_ahead.hpp"
#include "platform/display/frame_digest.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/late_pictures.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <span>

namespace {

namespace fs = std::filesystem;
using platform::display::Color;
using platform::display::Point;
using platform::display::Rect;
using platform::display::Stage;
using platform::display::Transform;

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

// A row freed while its button still holds the finger's focus: the button lives on and must
// not reach back to the freed row.
TEST(Groups, AChildThatOutlivesItsGroupHasNoParent) {
    auto kept = platform::display::RectShape::create(10, 10, {1, 0, 0, 1});
    {
        auto row = platform::display::Group::create();
        row->x = 50;
        row->insert(kept);
        EXPECT_EQ(kept->parent(), row.get());
    }
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->world_bounds().x, -5); // placed by itself now
    kept->remove_self();
    auto other = platform::display::Group::create();
    other->insert(kept);
    EXPECT_EQ(kept->parent(), other.get());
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

TEST_F(Pictures, AFileThatIsNoPictureIsMadeButDoesNotDecode) {
    std::ofstream(dir_ / "assets/img/broken.png") << "not a picture at all";
    platform::display::Assets assets(dir_, 1);
    const auto broken = platform::display::Image::create(assets, "assets/img/broken.png", 10, 10);
    ASSERT_TRUE(broken) << "made at a size, it waits to be drawn";
    EXPECT_FALSE(broken->decodes());
    EXPECT_TRUE(
        platform::display::Image::create(assets, "assets/img/plain.png", 10, 10)->decodes());
}

// A painter that only counts what reaches it, over a 100 x 100 target.
class CountingPainter final : public platform::display::Painter {
public:
    [[nodiscard]] float pixel_scale() const override { return 1; }
    void fill_rect(const Transform&, const Rect&, Color) override {}
    void stroke_rect(const Transform&, const Rect&, float, Color) override {}
    void draw_surface(const Transform&, const Rect&, SDL_Surface&, platform::display::TextureSlot&,
                      unsigned, Color) override {
        ++surfaces;
    }
    void fill_polygon(const Transform&, std::span<const Point>, Color) override {}
    void stroke_polyline(const Transform&, std::span<const Point>, float, Color) override {}
    void fill_circle(const Transform&, Point, float, Color) override {}
    void push_clip(const Transform& t, const Rect& r) override { clips.push(t, r); }
    void pop_clip() override { clips.pop(); }
    [[nodiscard]] bool may_show(const Transform& t, const Rect& r) const override {
        return clips.meets(t, r);
    }
    platform::display::ClipStack clips{Rect{0, 0, 100, 100}};
    int surfaces = 0;
};

TEST(ClipStack, TellsWhetherAShapeCanShowWithinTheTargetAndTheClip) {
    struct Case {
        const char* what;
        Transform to_root;
        Rect rect;
        bool shows;
    };
    const Case cases[] = {
        {"inside", Transform::of(10, 10, 0, 1, 1), {0, 0, 20, 20}, true},
        {"across the edge", Transform::of(90, 90, 0, 1, 1), {0, 0, 20, 20}, true},
        {"below the target", Transform::of(10, 300, 0, 1, 1), {0, 0, 20, 20}, false},
        {"left of the target", Transform::of(-50, 10, 0, 1, 1), {0, 0, 20, 20}, false},
        {"turned into sight", Transform::of(-5, 50, 45, 1, 1), {0, 0, 20, 20}, true},
        {"scaled into sight", Transform::of(-30, 10, 0, 2, 2), {0, 0, 20, 20}, true},
    };
    for (const auto& c : cases) {
        platform::display::ClipStack stack(Rect{0, 0, 100, 100});
        EXPECT_EQ(stack.meets(c.to_root, c.rect), c.shows) << c.what;
    }
    // Within a clip, only what meets the clip can show; popping restores the target.
    platform::display::ClipStack stack(Rect{0, 0, 100, 100});
    stack.push({}, {0, 0, 50, 50});
    EXPECT_TRUE(stack.meets(Transform::of(10, 10, 0, 1, 1), {0, 0, 10, 10}));
    EXPECT_FALSE(stack.meets(Transform::of(70, 70, 0, 1, 1), {0, 0, 10, 10}));
    stack.push({}, {40, 40, 40, 40}); // met with the outer one: 40..50
    EXPECT_FALSE(stack.meets(Transform::of(10, 10, 0, 1, 1), {0, 0, 10, 10}));
    stack.pop();
    stack.pop();
    EXPECT_TRUE(stack.meets(Transform::of(70, 70, 0, 1, 1), {0, 0, 10, 10}));
}

TEST_F(Pictures, TextsAndPicturesOutOfSightAreNeitherRasterisedNorDecoded) {
    platform::display::Assets assets(dir_, 1);
    auto text = platform::display::Text::create(assets, {.text = "Calvessa", .size = 14});
    auto image = platform::display::Image::create(assets, "assets/img/plain.png", 10, 10);
    CountingPainter painter;
    const int rasterised = assets.texts_rasterised();
    const int decoded = assets.pictures_decoded();
    text->draw(painter, Transform::of(10, 300, 0, 1, 1), 1);
    image->draw(painter, Transform::of(300, 10, 0, 1, 1), 1);
    EXPECT_EQ(assets.texts_rasterised(), rasterised);
    EXPECT_EQ(assets.pictures_decoded(), decoded);
    EXPECT_EQ(painter.surfaces, 0);
    text->draw(painter, Transform::of(10, 10, 0, 1, 1), 1);
    image->draw(painter, Transform::of(50, 10, 0, 1, 1), 1);
    EXPECT_EQ(assets.texts_rasterised(), rasterised + 1);
    EXPECT_EQ(assets.pictures_decoded(), decoded + 1);
    EXPECT_EQ(painter.surfaces, 2);
}

// A screen about to slide in is readied where it will rest, whatever its place now: what shows
// there is rasterised and decoded, and what lies out of sight there is not.
TEST_F(Pictures, AScreenIsReadiedAsItWillRest) {
    platform::display::Stage stage(320, 480, 20);
    platform::display::Assets assets(dir_, stage.scale());
    auto view = platform::display::Group::create();
    view->x = 320; // where a slide from the right begins
    stage.screen_layer().insert(view);
    auto shown = platform::display::Text::create(assets, {.text = "Calvessa", .size = 14});
    shown->x = 40;
    shown->y = 40;
    auto below = platform::display::Text::create(assets, {.text = "Lumivar", .size = 14});
    below->y = 900;
    auto picture = platform::display::Image::create(assets, "assets/img/plain.png", 10, 10);
    picture->x = 100;
    picture->y = 100;
    for (const auto& object :
         {platform::display::ObjectPtr(shown), platform::display::ObjectPtr(below),
          platform::display::ObjectPtr(picture)})
        view->insert(object);
    const int rasterised = assets.texts_rasterised();
    const int decoded = assets.pictures_decoded();
    platform::display::ready_to_show(stage, *view);
    EXPECT_EQ(assets.texts_rasterised(), rasterised + 1);
    EXPECT_EQ(assets.pictures_decoded(), decoded + 1);
    EXPECT_EQ(view->x, 320) << "readying moves nothing";
}

// The page downloads most pictures after its first screen: one listed as to come is laid out at
// its listed size at once, asked for once when it is first drawn, and shows from the frame after
// its file has come; one that does not come leaves nothing waiting.
TEST_F(Pictures, APictureToComeHasItsSizeAtOnceAndShowsOnceItsFileHasCome) {
    platform::display::Assets assets(dir_, 2);
    std::vector<std::string> asked;
    auto late = std::make_shared<platform::display::LatePictures>(
        dir_, [&](const std::string& file) { asked.push_back(file); });
    ASSERT_TRUE(late->expect("assets/img/later@2x.png", {.width = 30, .height = 16}));
    ASSERT_TRUE(late->expect("assets/img/never@2x.png", {.width = 8, .height = 8}));
    assets.expect_later(late);

    auto image = platform::display::Image::create(assets, "assets/img/later.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 15); // 30 pixels at two a point, before any byte has come
    EXPECT_EQ(image->height(), 8);
    EXPECT_TRUE(image->decodes());
    EXPECT_TRUE(asked.empty()); // laid out, not yet drawn

    Stage stage(320, 480, 20);
    image->x = 100;
    image->y = 100;
    stage.screen_layer().insert(image);
    const std::uint64_t without = platform::display::frame_digest(stage);
    EXPECT_EQ(platform::display::frame_digest(stage), without);
    EXPECT_EQ(asked, std::vector<std::string>{"assets/img/later@2x.png"}) << "asked once";
    EXPECT_EQ(late->waiting(), 1u);

    write("assets/img/later@2x.png", 30);
    EXPECT_TRUE(late->arrived("assets/img/later@2x.png"));
    EXPECT_EQ(late->waiting(), 0u);
    EXPECT_NE(platform::display::frame_digest(stage), without) << "the picture shows now";
    EXPECT_EQ(assets.bitmap("assets/img/later.png")->pixel_width(), 30);

    auto never = platform::display::Image::create(assets, "assets/img/never.png", 4, 4);
    CountingPainter painter;
    never->draw(painter, Transform::of(10, 10, 0, 1, 1), 1);
    EXPECT_EQ(late->waiting(), 1u);
    EXPECT_TRUE(late->failed("assets/img/never@2x.png"));
    EXPECT_EQ(late->waiting(), 0u);
    never->draw(painter, Transform::of(10, 10, 0, 1, 1), 1);
    EXPECT_EQ(painter.surfaces, 0);
    EXPECT_FALSE(late->arrived("assets/img/unlisted@2x.png"));
}

// Pictures asked for ahead are decoded after a frame's work only while the frame has room,
// and at least one in a frame that drew nothing; one whose file is still to come is asked for
// then, keeps nothing due (a still page may rest) and is decoded once its file has come.
TEST_F(Pictures, PicturesAskedAheadAreDecodedInFramesWithRoomAndThoseToComeOnceThere) {
    platform::display::Assets assets(dir_, 2);
    std::vector<std::string> asked;
    auto late = std::make_shared<platform::display::LatePictures>(
        dir_, [&](const std::string& file) { asked.push_back(file); });
    ASSERT_TRUE(late->expect("assets/img/later@2x.png", {.width = 30, .height = 16}));
    assets.expect_later(late);
    write("assets/img/one.png", 8);
    write("assets/img/two.png", 8);
    using platform::display::DecodeAhead;
    DecodeAhead ahead(assets);
    for (const char* path : {"assets/img/one.png", "assets/img/missing.png", "assets/img/later.png",
                             "assets/img/two.png", "assets/img/one.png"})
        ahead.ask(path);
    ASSERT_TRUE(ahead.waiting());

    // A frame whose work already took longer than the budget leaves them waiting.
    ahead.run(DecodeAhead::Clock::now() - std::chrono::milliseconds(20), 12, false);
    EXPECT_FALSE(assets.bitmap("assets/img/one.png")->decoded());
    // A frame that drew nothing decodes one, however long it took.
    ahead.run(DecodeAhead::Clock::now() - std::chrono::milliseconds(20), 12, true);
    EXPECT_TRUE(assets.bitmap("assets/img/one.png")->decoded());
    EXPECT_FALSE(assets.bitmap("assets/img/two.png")->decoded());
    // With room, the rest: the missing file is passed over, the one to come asked for.
    ahead.run(DecodeAhead::Clock::now(), 1000, false);
    EXPECT_TRUE(assets.bitmap("assets/img/two.png")->decoded());
    EXPECT_EQ(ahead.decoded(), 2u);
    EXPECT_EQ(asked, std::vector<std::string>{"assets/img/later@2x.png"});
    EXPECT_FALSE(ahead.waiting()) << "nothing is due while the file is on its way";

    write("assets/img/later@2x.png", 30);
    ASSERT_TRUE(late->arrived("assets/img/later@2x.png"));
    ahead.run(DecodeAhead::Clock::now(), 1000, true);
    EXPECT_TRUE(assets.bitmap("assets/img/later.png")->decoded());
    EXPECT_EQ(ahead.decoded(), 3u);
}

// Glyphs asked ahead are readied a few at a time after the pictures, at least a chunk in a
// frame that drew nothing, then the tasks, so that the queue empties and a still page comes
// to rest; a face asked again is not readied twice.
TEST_F(Pictures, GlyphsAskedAheadAreReadiedAFewAtATimeUntilTheQueueEmpties) {
    platform::display::Assets assets(dir_, 2);
    using platform::display::DecodeAhead;
    DecodeAhead ahead(assets);
    ahead.ask_glyphs("RobotoCondensed-Regular", 13);
    ahead.ask_glyphs("NoSuchFace", 13); // nothing to ready, and no hang
    int tasks_run = 0;
    ahead.ask_task([&] { ++tasks_run; });
    ASSERT_TRUE(ahead.waiting());
    ahead.run(DecodeAhead::Clock::now() - std::chrono::milliseconds(20), 12, false);
    EXPECT_TRUE(ahead.waiting()) << "a frame without room readies nothing";
    int frames = 0;
    while (ahead.waiting() && frames < 100) {
        ahead.run(DecodeAhead::Clock::now() - std::chrono::milliseconds(20), 12, true);
        ++frames;
    }
    EXPECT_FALSE(ahead.waiting());
    EXPECT_GT(frames, 4) << "one chunk a frame without room, not the whole set";
    EXPECT_EQ(tasks_run, 1) << "after the glyphs, once";
    ahead.ask_glyphs("RobotoCondensed-Regular", 13);
    EXPECT_FALSE(ahead.waiting());
    // Readying draws no text of the app's.
    EXPECT_EQ(assets.texts_rasterised(), 0);
}

// A long text is rasterised a band of lines at a time, as its lines come into sight.
TEST_F(Pictures, ALongTextRendersTheLinesThatComeIntoSight) {
    platform::display::Assets assets(dir_, 1);
    std::string forty_lines;
    for (int line = 1; line <= 40; ++line)
        forty_lines += "line " + std::to_string(line) + "\n";
    auto text = platform::display::Text::create(assets, {.text = forty_lines, .size = 14});
    ASSERT_GT(text->height(), 500);
    CountingPainter painter; // a target 100 points high
    const int rasterised = assets.texts_rasterised();
    text->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    EXPECT_EQ(painter.surfaces, 1) << "the first band alone reaches below the target";
    EXPECT_EQ(assets.texts_rasterised(), rasterised + 1);

    // Scrolled so that the target shows the end of the second band and the start of the third.
    const float band = 8 * text->line_height();
    ASSERT_GT(band, 50);
    painter.surfaces = 0;
    text->draw(painter, Transform::of(0, -(2 * band - 50), 0, 1, 1), 1);
    EXPECT_EQ(painter.surfaces, 2);
    EXPECT_EQ(assets.texts_rasterised(), rasterised + 1) << "the same text, not a new one";

    text->set_text("one line");
    painter.surfaces = 0;
    text->draw(painter, Transform::of(0, 0, 0, 1, 1), 1);
    EXPECT_EQ(painter.surfaces, 1);
    EXPECT_EQ(assets.texts_rasterised(), rasterised + 2);
}

TEST_F(Pictures, OnlyNamesInsideTheResourcesCanBeToCome) {
    platform::display::Assets assets(dir_, 2);
    auto late = std::make_shared<platform::display::LatePictures>(dir_, nullptr);
    for (const char* outside :
         {"../outside@2x.png", "/etc/outside@2x.png", "assets/../../x.png", ""})
        EXPECT_FALSE(late->expect(outside, {.width = 2, .height = 2})) << outside;
    ASSERT_TRUE(late->expect("assets/img/inside@2x.png", {.width = 2, .height = 2}));
    assets.expect_later(late);
    EXPECT_NE(assets.bitmap("assets/img/inside.png"), nullptr);
    EXPECT_NE(assets.bitmap("assets/img/../img/inside.png"), nullptr);
    EXPECT_EQ(assets.bitmap("../outside.png"), nullptr);
    EXPECT_EQ(late->expected(), 1u);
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
    // A box of fixed height shows the lines whose glyphs fit in it whole, never a part of
    // the next, and marks the cut; a box lower than one line still shows one.
    for (const float height : {5.0f, 20.0f, 40.0f, 50.0f}) {
        auto boxed = platform::display::Text::create(
            assets, {.text = "one two three four five six seven eight nine ten",
                     .size = 14,
                     .width = 60,
                     .height = height});
        const auto& lines = boxed->lines();
        ASSERT_FALSE(lines.empty()) << height;
        EXPECT_TRUE(boxed->cut()) << height;
        EXPECT_TRUE(lines.back().ends_with(platform::display::ellipsis)) << height;
        const auto shown = static_cast<float>(lines.size());
        EXPECT_TRUE(lines.size() == 1 || (shown - 1) * boxed->line_height() + 14 <= height + 1)
            << height << ": " << lines.size() << " lines";
        EXPECT_GT((shown + 1) * boxed->line_height(), height) << height;
        EXPECT_EQ(boxed->height(), height);
    }
    auto fits = platform::display::Text::create(
        assets, {.text = "one two", .size = 14, .width = 100, .height = 40});
    EXPECT_FALSE(fits->cut());
    EXPECT_EQ(fits->lines(), (std::vector<std::string>{"one two"}));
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

// Judging a growing line by adding its words' widths gives the lines that measuring every
// candidate whole gives, for a measure whose joins move the width by up to the slack (an
// overhang at the end, a kerned pair across the blank), and measures far fewer characters.
TEST(WrapLines, AddingWordsWidthsWrapsAsMeasuringWholeLines) {
    std::size_t measured = 0;
    const auto measure = [&](const std::string& s) {
        measured += s.size();
        int width = 3 * static_cast<int>(s.size());
        if (!s.empty() && s.back() == 'f')
            width += 2; // the last glyph reaches past its advance
        for (std::size_t at = s.find("T "); at != std::string::npos; at = s.find("T ", at + 1))
            width -= 1; // a pair kerned closer
        return width;
    };
    const std::string texts[] = {
        "Turn left at the old T junction of the quarter and walk up to the chief's house, "
        "where the staff of the museum keep the off-season hours\nof the castle",
        "aT bT cT dT eT fT gf hf if jf kf lf",
        "Unbreakablewordslongerthananylineofthebox and after it short ones",
    };
    for (const auto& text : texts) {
        for (int width = 10; width <= 200; width += 7) {
            measured = 0;
            const auto whole = platform::display::wrap_lines(text, width, measure);
            const std::size_t measured_whole = measured;
            measured = 0;
            EXPECT_EQ(platform::display::wrap_lines(text, width, measure, 3), whole)
                << "width " << width << ": " << text;
            if (width >= 150 && text.size() > 100) {
                EXPECT_LT(measured * 2, measured_whole) << "width " << width;
            }
        }
    }
}

TEST(FitLines, KeepsWholeLinesAndFillsTheLastUpToTheMark) {
    const auto measure = [](const std::string& s) {
        // 1 px a character, the mark as wide as one.
        int n = 0;
        for (const unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::size_t max_lines;
        std::vector<std::string> lines;
        bool cut;
    };
    const Case cases[] = {
        {"fits", "aa bb cc", 5, 2, {"aa bb", "cc"}, false},
        {"no limit", "aa bb cc dd", 5, 0, {"aa bb", "cc dd"}, false},
        {"the last line takes what follows, then the mark",
         "aa bb cc dd ee",
         5,
         2,
         {"aa bb", "cc d…"},
         true},
        {"a long word cut inside", "abcdefghij", 4, 2, {"abcd", "efg…"}, true},
        {"one line", "Centro Interpretativo", 10, 1, {"Centro In…"}, true},
        {"a further paragraph is text left out", "aa\nbb\ncc", 5, 2, {"aa", "bb…"}, true},
        {"blank lines at the end are not", "aa\nbb\n\n", 5, 2, {"aa", "bb"}, false},
        {"blanks before the mark go", "aaaa bbbb", 5, 1, {"aaaa…"}, true},
        {"multi-byte characters stay whole", "ééé ééé ééé", 4, 1, {"ééé…"}, true},
    };
    for (const auto& c : cases) {
        const auto fitted = platform::display::fit_lines(c.text, c.width, c.max_lines, measure);
        EXPECT_EQ(fitted.lines, c.lines) << c.what;
        EXPECT_EQ(fitted.cut, c.cut) << c.what;
        for (const auto& line : fitted.lines)
            EXPECT_LE(measure(line), c.width) << c.what << ": " << line;
    }
}

// A megabyte of text costs what its box can show: the lines laid out and the characters
// measured are bounded by the box, not by the text's length.
TEST(FitLines, AHugeTextCostsNoMoreThanAScreenful) {
    std::size_t measured = 0;
    const auto measure = [&](const std::string& s) {
        measured += s.size();
        return static_cast<int>(s.size());
    };
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::size_t max_lines;
        std::size_t most_lines;
    };
    const std::string words = [] {
        std::string text;
        while (text.size() < (1U << 20U))
            text += "word ";
        return text;
    }();
    std::string lines;
    while (lines.size() < (1U << 20U))
        lines += "a\n";
    const Case cases[] = {
        {"a name of a megabyte without a space, in one line", std::string(1U << 20U, 'N'), 200, 1,
         1},
        {"the same on a line of its own, not wrapped", std::string(1U << 20U, 'N'), 0, 1, 1},
        {"a megabyte of words, no limit given", words, 200, 0,
         platform::display::kMostLinesLaidOut},
        {"a megabyte of short lines", lines, 200, 0, platform::display::kMostLinesLaidOut},
    };
    for (const auto& c : cases) {
        measured = 0;
        const auto fitted = platform::display::fit_lines(c.text, c.width, c.max_lines, measure);
        EXPECT_LE(fitted.lines.size(), c.most_lines) << c.what;
        EXPECT_TRUE(fitted.cut) << c.what;
        for (const auto& line : fitted.lines)
            EXPECT_LE(line.size(), platform::display::kLongestLineBytes + 3) << c.what;
        // Measuring grows with the lines shown times their length, far below the text's size.
        EXPECT_LT(measured, 100U * 1000U * 1000U / 10U) << c.what;
    }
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
