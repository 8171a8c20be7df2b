#include "manifest.hpp"
#include "scene_builder.hpp"

#include <gtest/gtest.h>

namespace tools::art {
namespace {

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
    EXPECT_FALSE(odd.line.empty());
    EXPECT_EQ(scenes.business_for_file("banner_lumen_zeta.png").line, odd.line);
}

TEST_F(Scenes, SameNameSamePictureOtherNameOtherPicture) {
    const auto a = scenes.poi_photo("assets/img/spots/pois_imgs/a.jpg", 10, "Cafe A");
    EXPECT_EQ(a.svg, scenes.poi_photo("assets/img/spots/pois_imgs/a.jpg", 10, "Cafe A").svg);
    EXPECT_NE(a.svg, scenes.poi_photo("assets/img/spots/pois_imgs/b.jpg", 10, "Cafe B").svg);
    EXPECT_DOUBLE_EQ(a.width, 300);
    EXPECT_DOUBLE_EQ(a.height, 200);
}

} // namespace
} // namespace tools::art
