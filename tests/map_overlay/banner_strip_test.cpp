/*
 * Checks which banner picture is chosen and how the strip showing it is placed. The choice is
 * tested alone, on hand-built rows passed to choose_banner_path. The layout and language tests
 * start a Harness, take list 5 from the app's content, put a fresh group on the stage root and
 * hand both to show_banner_strip. The returned image and height are then compared with the stage's
 * visible area, the resource files or a screenshot.
 */
#include "guide/common/banner_strip.hpp"
#include "guide/content/records.hpp"
#include "support/harness.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using guide::common::BannerChoice;
using guide::common::BannerStripOptions;
using guide::common::choose_banner_path;
using guide::common::show_banner_strip;
using guide::content::Banner;
using guide::content::Row;

// Each row holds nothing but its image_normal column and is read in "en", so "a.png" gives
// "assets/img/banners/a.png" with no language folder.
std::vector<Banner> banners(std::initializer_list<const char*> files) {
    std::vector<Banner> rows;
    for (const char* file : files)
        rows.emplace_back(std::make_shared<Row>(Row::Columns{{"image_normal", std::string(file)}}),
                          "en");
    return rows;
}

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole string comes back.
std::string list_file(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Binary mode keeps the bytes as stored; a file that cannot be opened reads as an empty string.
std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the "first" case pick would return 2, so a result of c.png would show that it was consulted.
// In the "default" case pick gets the number of candidates: with two defaults, n - 1 is 1, which
// is d2.png.
TEST(BannerStrip, ChoosesRandomlyFirstOrADefault) {
    const auto rows = banners({"a.png", "b.png", "c.png"});
    const struct {
        const char* what;
        std::vector<Banner> rows;
        BannerStripOptions options;
        std::string path;
    } cases[] = {
        {"picked",
         rows,
         {.pick = [](std::size_t) { return std::size_t{2}; }},
         "assets/img/banners/c.png"},
        {"first",
         rows,
         {.choice = BannerChoice::first, .pick = [](std::size_t) { return std::size_t{2}; }},
         "assets/img/banners/a.png"},
        {"default",
         {},
         {.defaults = {"d1.png", "d2.png"}, .pick = [](std::size_t n) { return n - 1; }},
         "assets/img/banners/default/d2.png"},
        {"rows before defaults",
         rows,
         {.choice = BannerChoice::first, .defaults = {"d1.png"}},
         "assets/img/banners/a.png"},
        {"none", {}, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_banner_path(c.rows, c.options), c.path) << c.what;
}

TEST(BannerStrip, RandomChoiceReachesEveryBanner) {
    const auto rows = banners({"a.png", "b.png", "c.png"});
    std::set<std::string> seen;
    // Stops as soon as all three are seen. With an even draw, the chance of missing one in 200
    // tries is far below 1 in 10^30.
    for (int i = 0; i < 200 && seen.size() < 3; ++i)
        seen.insert(choose_banner_path(rows, {}));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(BannerStrip, LiesAcrossTheBottomOfTheVisibleScreen) {
    for (const char* device : {"phone", "android-tall", "tablet"}) {
        SCOPED_TRACE(device);
        testing_support::Harness harness({.device = device});
        auto& app = harness.app();
        const auto list = app.content().banners_of_list(5);
        // An empty list without defaults yields an empty path, which would leave no strip to
        // measure.
        ASSERT_FALSE(list.empty());
        auto group = platform::display::Group::create();
        app.stage().root().insert(group);
        const auto strip = show_banner_strip(app, *group, list);
        ASSERT_TRUE(strip.image);
        EXPECT_EQ(strip.height, 60);
        EXPECT_EQ(strip.image->name, "banner");
        const auto area = app.stage().visible_area();
        const auto bounds = strip.image->world_bounds();
        EXPECT_FLOAT_EQ(bounds.x, area.x);
        EXPECT_FLOAT_EQ(bounds.width, area.width);
        EXPECT_FLOAT_EQ(bounds.height, 60);
        EXPECT_FLOAT_EQ(bounds.bottom(), area.bottom());
        EXPECT_EQ(group->children().back(), strip.image);
    }
}

TEST(BannerStrip, SpeaksTheInterfaceLanguage) {
    // The same banner row shows a picture of its own in each language, its line translated.
    std::map<std::string, std::string> shown;
    for (const char* lang : {"en", "pt", "es"}) {
        testing_support::Harness harness({.lang = lang});
        auto& app = harness.app();
        const auto list = app.content().banners_of_list(5);
        ASSERT_FALSE(list.empty());
        auto group = platform::display::Group::create();
        app.stage().root().insert(group);
        // A fixed choice keeps the same row in each language; a random one could compare different
        // banners.
        const auto strip = show_banner_strip(app, *group, list, {.choice = BannerChoice::first});
        ASSERT_TRUE(strip.image) << lang;
        shown[lang] = strip.image->path();
        const auto shot = harness.screenshot(std::string("banner_") + lang);
        EXPECT_GT(shot.colours(strip.image->world_bounds()), 20u) << lang;
    }
    // The file name comes from the English path, so the other two may differ from it only by their
    // language folder.
    const std::string file = list_file(shown["en"]);
    EXPECT_EQ(shown["en"], "assets/img/banners/" + file);
    EXPECT_EQ(shown["pt"], "assets/img/banners/pt/" + file);
    EXPECT_EQ(shown["es"], "assets/img/banners/es/" + file);
    const std::filesystem::path resources = CALVESSA_TEST_RESOURCES;
    // Comparing contents catches a plain copy of the English picture stored under a language
    // folder.
    EXPECT_NE(file_bytes(resources / shown["pt"]), file_bytes(resources / shown["en"]));
    EXPECT_NE(file_bytes(resources / shown["es"]), file_bytes(resources / shown["en"]));
}

// The row itself is valid and only its file is absent. A height of 0 goes with the null image, and
// nothing may be left in the group.
TEST(BannerStrip, AMissingPictureTakesNoRoom) {
    testing_support::Harness harness;
    auto group = platform::display::Group::create();
    const auto strip = show_banner_strip(harness.app(), *group, banners({"no_such_banner.png"}));
    EXPECT_EQ(strip.image, nullptr);
    EXPECT_EQ(strip.height, 0);
    EXPECT_TRUE(group->children().empty());
}

} // namespace
