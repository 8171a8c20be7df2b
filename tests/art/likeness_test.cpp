// Two content photos must not look alike: a recoloured or mirrored copy of one drawing
// counts as alike, two drawings of different places do not.

#include "content_pictures.hpp"
#include "likeness.hpp"
#include "sdl_handles.hpp"
#include "test_database.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace tools::art {
namespace {

namespace fs = std::filesystem;
const fs::path photos = fs::path(CALVESSA_RESOURCES_DIR) / "assets/img/spots/pois_imgs";

// Null when the file cannot be loaded, which the test turns into a skip. The conversion gives four
// bytes a pixel in the order red, green, blue, alpha, which transformed relies on.
SurfacePtr load(const char* name) {
    SurfacePtr loaded(IMG_Load((photos / name).c_str()));
    if (!loaded)
        return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Every pixel recoloured (channels rotated, then inverted) or the picture mirrored.
SurfacePtr transformed(SDL_Surface* picture, bool mirror) {
    // The copy supplies a surface of the same size and keeps its alpha, as only three channels are
    // written below. The picture passed in must already be RGBA32, because its bytes are read
    // directly.
    SurfacePtr copy(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < copy->h; ++y) {
        // Rows are found by pitch, not by width times four, since a surface may pad its rows.
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        const auto* from = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < copy->w; ++x) {
            // Mirrored, column 0 takes the last column. Reading from the source and not from the
            // copy matters here: past the middle, the copy's pixels have already been overwritten.
            const Uint8* p = from + 4 * (mirror ? copy->w - 1 - x : x);
            Uint8* q = row + 4 * x;
            if (mirror) {
                q[0] = p[0], q[1] = p[1], q[2] = p[2];
            } else {
                // For example, 200, 100, 50 becomes 155, 205, 55.
                q[0] = static_cast<Uint8>(255 - p[1]);
                q[1] = static_cast<Uint8>(255 - p[2]);
                q[2] = static_cast<Uint8>(255 - p[0]);
            }
        }
    }
    return copy;
}

// Either measure above its limit is enough; a value equal to the limit is not alike.
bool alike(const Likeness& found) {
    const LikenessLimits limits;
    return found.grey > limits.grey || found.edges > limits.edges;
}

TEST(Likeness, RecolouredAndMirroredCopiesAreAlikeOtherPlacesAreNot) {
    // Opened before the photos are loaded and declared ahead of them, so it is closed only after
    // their surfaces are freed.
    const SdlSession sdl;
    const auto castle = load("castelo_de_calvessa.jpg");
    const auto bridge = load("ponte_velha.jpg");
    const auto hotel = load("grande_hotel_de_calvessa.jpg");
    if (!castle || !bridge || !hotel)
        GTEST_SKIP() << "the content photos are not built in " << photos;
    const auto original = signature_of(castle.get());
    for (const bool mirror : {false, true}) {
        // The transformed surface is a temporary that lives until the end of this statement, long
        // enough for its signature to be taken.
        const auto copy = signature_of(transformed(castle.get(), mirror).get());
        EXPECT_TRUE(alike(likeness(original, copy))) << (mirror ? "mirrored" : "recoloured");
    }
    EXPECT_FALSE(alike(likeness(original, signature_of(bridge.get()))));
    EXPECT_FALSE(alike(likeness(original, signature_of(hotel.get()))));
    const auto pairs = alike_pairs({{"castle", original},
                                    {"copy", signature_of(transformed(castle.get(), false).get())},
                                    {"bridge", signature_of(bridge.get())}},
                                   {});
    // Of the three possible pairs only the castle and its copy may be found. The assertion guards
    // the reads of the first pair below.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, "castle");
    EXPECT_EQ(pairs[0].second, "copy");
}

TEST(OwnPictures, EveryActiveRowNeedsAPictureNoOtherActiveRowGives) {
    const auto db = art_test::fresh_directory("db") / "db.sqlite3";
    art_test::write_test_database(db,
                                  {{1, 10, "cafe.jpg", "Cafe"},
                                   {2, 10, "cafe.jpg", "Same photo"},
                                   {3, 6, "missing_view.jpg", "Gone"},
                                   {4, 6, nullptr, "No photo"},
                                   {5, 6, "view.jpg", "View"}},
                                  {{1, 1, "person.jpg", "Person"},
                                   {2, 3, "person.jpg", "A walk with a person's picture"},
                                   {3, 2, nullptr, "No picture"}},
                                  {});
    // Spot 5 is not listed because no other row gives its picture. Personality 1 and route 2 both
    // name person.jpg but are not listed either: personalities and routes keep their pictures in
    // different folders, so the same name is not the same picture. The rows are all active, as the
    // test table makes them by default.
    EXPECT_EQ(rows_without_own_picture(db),
              (std::vector<std::string>{
                  "active spot 1 shares \"cafe.jpg\" with another",
                  "active spot 2 shares \"cafe.jpg\" with another",
                  "active spot 3 shows the placeholder (\"missing_view.jpg\")",
                  "active spot 4 names no picture", "active route 3 names no picture"}));
}

} // namespace
} // namespace tools::art
