/*
 * Checks the scenes built for banners and spot photos, using the real art sources and style from
 * the source tree. The tests compare the results of separate calls, to show what a file name or a
 * language changes and what stays the same from one call to the next.
 */
#include "manifest.hpp"
#include "scene_builder.hpp"

#include <gtest/gtest.h>

namespace tools::art {
namespace {

// The order of the members matters: scenes is built from sources and style, so both have to be
// declared before it.
class Scenes : public ::testing::Test {
protected:
    const std::filesystem::path art_dir = std::filesystem::path(CALVESSA_SOURCE_DIR) / "art";
    SourceCache sources{art_dir};
    ArtStyle style = load_style(art_dir);
    SceneBuilder scenes{sources, style.palette, style.stroke_pt};
};

TEST_F(Scenes, BannerAdvertisesTheBusinessItsFileNames) {
    const auto cafe = scenes.business_for_file("banner_poi_cafe_opera.png");
    EXPECT_EQ(cafe.name, "Cafe Opera");
    EXPECT_EQ(cafe.emblem, "glyphs/cup.svg");
    // A name of no known kind still reads as a business and keeps its advert across builds.
    const auto odd = scenes.business_for_file("banner_lumen_zeta.png");
    EXPECT_EQ(odd.name, "Lumen Zeta");
    EXPECT_FALSE(odd.line("en").empty());
    EXPECT_EQ(scenes.business_for_file("banner_lumen_zeta.png").lines, odd.lines);
    // Its line speaks each interface language.
    EXPECT_NE(cafe.line("pt"), cafe.line("en"));
    EXPECT_NE(cafe.line("es"), cafe.line("en"));
    // A language without a line of its own gets the English one.
    EXPECT_EQ(cafe.line("fr"), cafe.line("en"));
}

TEST_F(Scenes, BannerInEachLanguageDiffersOnlyInItsText) {
    // Both calls pass the same seed, so only the path and the language differ.
    const auto en = scenes.banner("assets/img/banners/banner_castelo.png", "seed", "en");
    const auto pt = scenes.banner("assets/img/banners/pt/banner_castelo.png", "seed", "pt");
    EXPECT_EQ(en.svg, pt.svg);
    ASSERT_EQ(en.labels.size(), 2u);
    EXPECT_EQ(en.labels[0].text, pt.labels[0].text);
    EXPECT_NE(en.labels[1].text, pt.labels[1].text);
}

TEST_F(Scenes, SameNameSamePictureOtherNameOtherPicture) {
    const auto a = scenes.poi_photo("assets/img/spots/pois_imgs/a.jpg", 10, "Cafe A");
    // The drawing must not vary between calls, since the incremental build renders a picture again
    // when its SVG changes.
    EXPECT_EQ(a.svg, scenes.poi_photo("assets/img/spots/pois_imgs/a.jpg", 10, "Cafe A").svg);
    EXPECT_NE(a.svg, scenes.poi_photo("assets/img/spots/pois_imgs/b.jpg", 10, "Cafe B").svg);
    EXPECT_DOUBLE_EQ(a.width, 300);
    EXPECT_DOUBLE_EQ(a.height, 200);
}

} // namespace
} // namespace tools::art
