/*
 * Checks which picture files are read out of a content database, in what order and folder, and
 * which names or databases are refused. The tests that need rows write a small database into a
 * directory of their own and read it back.
 */
#include "content_pictures.hpp"
#include "test_database.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tools::art {
namespace {

using Kind = ContentPicture::Kind;

TEST(ContentPictures, EveryNamedPictureOnceInItsFolderButNoneDeliberatelyMissing) {
    const auto db = art_test::fresh_directory("db") / "db.sqlite3";
    art_test::write_test_database(
        db,
        {{1, 10, "cafe.jpg", "Cafe"},
         {2, 10, "cafe.jpg", "Same photo"},
         {3, 6, "missing_view.jpg", "Gone"},
         {4, 6, nullptr, "No photo"},
         {5, 6, "no_pic.png", "Fallback"}},
        {{1, 1, "person.jpg", "Person"}, {2, 3, "walk.jpg", "Walk"}, {3, 2, nullptr, "No picture"}},
        {"bar.png", "missing_ad.png"});
    const auto pictures = read_content_pictures(db);
    // The two cafe rows give one picture, the person and the walk one each, and bar.png three: the
    // plain one, pt and es. Names starting with missing_, rows without a name and no_pic.png give
    // none, so 1 + 1 + 1 + 3 = 6.
    ASSERT_EQ(pictures.size(), 6u);
    // The order is part of what is checked: spots, personalities, routes, then banners.
    EXPECT_EQ(pictures[0].path, "assets/img/spots/pois_imgs/cafe.jpg");
    EXPECT_EQ(pictures[0].kind, Kind::PoiPhoto);
    EXPECT_EQ(pictures[0].poi_type, 10);
    EXPECT_EQ(pictures[1].path, "assets/img/vips/vips_imgs/person.jpg");
    EXPECT_EQ(pictures[1].kind, Kind::PersonalityPhoto);
    EXPECT_EQ(pictures[2].path, "assets/img/where/where_imgs/walk.jpg");
    EXPECT_EQ(pictures[2].kind, Kind::RoutePhoto);
    EXPECT_EQ(pictures[3].path, "assets/img/banners/bar.png");
    EXPECT_EQ(pictures[3].kind, Kind::Banner);
    EXPECT_EQ(pictures[4].path, "assets/img/banners/pt/bar.png");
    EXPECT_EQ(pictures[4].language, "pt");
    EXPECT_EQ(pictures[5].path, "assets/img/banners/es/bar.png");
}

TEST(ContentPictures, NameThatLeavesItsFolderIsRefused) {
    // In turn a step up, a subfolder, an extension that is not accepted and a leading dot. One
    // such name makes the whole read throw, not just its row.
    for (const char* name : {"../escape.jpg", "sub/dir.jpg", "photo.gif", ".hidden.jpg"}) {
        const auto db = art_test::fresh_directory("db") / "db.sqlite3";
        art_test::write_test_database(db, {{1, 10, name, "Bad"}}, {}, {});
        EXPECT_THROW(read_content_pictures(db), std::runtime_error) << name;
    }
}

TEST(ContentPictures, UnreadableDatabaseIsAnError) {
    const auto dir = art_test::fresh_directory("db");
    // The directory exists and only the file is absent, so the error comes from the database
    // itself.
    EXPECT_THROW(read_content_pictures(dir / "absent.sqlite3"), std::runtime_error);
}

} // namespace
} // namespace tools::art
