/*
 * Checks what repeated picture builds render, leave alone, remove and report. Each test has its
 * own output and state directories and runs the build more than once with the same options, so a
 * later run meets what an earlier one left behind. The reports count pictures, while the files are
 * checked scale by scale.
 */
#include "art_build.hpp"
#include "sdl_handles.hpp"
#include "test_database.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace tools::art {
namespace {

namespace fs = std::filesystem;

// The view box equals the size in points, so the rectangle fills the picture. Another colour gives
// another SVG text, which is enough to make the picture count as changed.
Picture square(const std::string& path, const std::string& colour) {
    Picture p;
    p.path = path;
    p.width = 10;
    p.height = 6;
    p.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 6\"><rect width=\"10\" "
            "height=\"6\" fill=\"" +
            colour + "\"/></svg>";
    return p;
}

class IncrementalBuild : public ::testing::Test {
protected:
    // Has to stay above options, whose initialiser uses it: members are initialised in the order
    // they are declared.
    fs::path root = art_test::fresh_directory("out");
    BuildOptions options{root / "resources", root / "state",
                         fs::path(CALVESSA_RESOURCES_DIR) / "fonts", 2};
};

TEST_F(IncrementalBuild, MakesEveryScaleAndRedoesOnlyWhatChanged) {
    std::vector<Picture> pictures{square("assets/img/a.png", "#ff0000"),
                                  square("assets/img/b.jpg", "#00ff00")};
    auto report = build_pictures(pictures, options);
    EXPECT_TRUE(report.errors.empty());
    // Two, although each picture is written at three scales.
    EXPECT_EQ(report.rendered, 2u);
    {
        // Declared before the images, so each surface is freed while the session is still open.
        // The block ends the session before the next build.
        const SdlSession sdl;
        for (const auto& [suffix, factor] : {std::pair{"", 1}, {"@2x", 2}, {"@4x", 4}}) {
            const SurfacePtr image(
                IMG_Load((options.resources / scaled_path("assets/img/b.jpg", suffix)).c_str()));
            // Has to stop the test here, since the next lines read through the pointer. For the
            // last scale they expect 40 by 24.
            ASSERT_TRUE(image) << suffix;
            EXPECT_EQ(image->w, 10 * factor);
            EXPECT_EQ(image->h, 6 * factor);
        }
    }

    report = build_pictures(pictures, options);
    EXPECT_EQ(report.rendered, 0u);
    EXPECT_EQ(report.unchanged, 2u);

    // Same path, other colour: only this picture may be rendered again.
    pictures[1] = square("assets/img/b.jpg", "#0000ff");
    report = build_pictures(pictures, options);
    EXPECT_EQ(report.rendered, 1u);

    // A deleted output is made again even though its source is unchanged.
    fs::remove(options.resources / "assets/img/a@2x.png");
    report = build_pictures(pictures, options);
    EXPECT_EQ(report.rendered, 1u);
    EXPECT_TRUE(fs::exists(options.resources / "assets/img/a@2x.png"));
}

TEST_F(IncrementalBuild, PictureNoLongerAskedForIsRemoved) {
    build_pictures({square("assets/img/a.png", "#ff0000"), square("assets/img/old.png", "#000000")},
                   options);
    const auto report = build_pictures({square("assets/img/a.png", "#ff0000")}, options);
    // One picture, though more than one of its files goes, as the checks on the plain and @4x
    // names show.
    EXPECT_EQ(report.removed, 1u);
    EXPECT_FALSE(fs::exists(options.resources / "assets/img/old.png"));
    EXPECT_FALSE(fs::exists(options.resources / "assets/img/old@4x.png"));
    EXPECT_TRUE(fs::exists(options.resources / "assets/img/a.png"));
}

TEST_F(IncrementalBuild, BrokenPictureIsReportedAndTheOthersAreStillMade) {
    Picture broken = square("assets/img/broken.png", "#ff0000");
    // The drawing itself is as good as any other here; only the label, 44 characters for a box of
    // 10 by 6, makes the picture fail.
    Label too_long;
    too_long.text = "A LABEL FAR TOO LONG FOR A TEN POINT PICTURE";
    too_long.box = Box{0, 0, 10, 6};
    broken.labels.push_back(too_long);
    const auto report = build_pictures({broken, square("assets/img/fine.png", "#00ff00")}, options);
    // An assertion, because the next line reads the first error.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("assets/img/broken.png"), std::string::npos);
    EXPECT_TRUE(fs::exists(options.resources / "assets/img/fine@4x.png"));
    // Not stamped, so the next build tries it again.
    EXPECT_EQ(build_pictures({broken}, options).errors.size(), 1u);
}

} // namespace
} // namespace tools::art
