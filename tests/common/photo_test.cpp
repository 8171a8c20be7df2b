// A content photo falls back to "no_pic.png" whether its file is missing, empty, or there but
// no picture, and the row learns the fallback so that every screen showing it agrees.

#include "guide/common/photo.hpp"
#include "platform/display/image.hpp"
#include "support/temporary_directory.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Saves a 4 by 4 opaque picture that really decodes, so the good cases differ from the broken one
// by their bytes and not only by their names. The surface belongs to this function and is freed
// once the file is written.
void write_png(const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 128, 255, 255));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

TEST(ContentPhoto, FallsBackToNoPicWhenTheFileIsMissingEmptyOrNoPicture) {
    const testing_support::TemporaryDirectory resources("photos");
    const auto folder = resources.path() / "assets/img/spots/pois_imgs";
    std::filesystem::create_directories(folder);
    write_png(folder / "good.png");
    write_png(folder / "no_pic.png");
    // This file exists and is not empty, yet its bytes are no picture, so only an attempt to
    // decode it can tell. The temporary stream closes at the end of the statement, which puts the
    // bytes on disk before any photo is asked for.
    std::ofstream(folder / "broken.jpg") << "the start of a photo, cut off";
    platform::display::Assets assets(resources.path(), 1);

    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const auto& c : {Case{"good.png", "good.png"}, Case{"missing.jpg", "no_pic.png"},
                          Case{"", "no_pic.png"}, Case{"broken.jpg", "no_pic.png"}}) {
        SCOPED_TRACE(c.stored);
        guide::content::Row row;
        row.set("file_name", std::string(c.stored));
        const auto photo =
            std::dynamic_pointer_cast<platform::display::Image>(guide::common::photo_or_fallback(
                assets, row, "file_name", "assets/img/spots/pois_imgs/", 180, 120));
        ASSERT_TRUE(photo);
        // For the stored name "missing.jpg" the image's path must end in "no_pic.png" and the
        // row's own column must now read "no_pic.png" too; for "good.png" both stay as they were.
        EXPECT_EQ(photo->path(), std::string("assets/img/spots/pois_imgs/") + c.shown);
        EXPECT_EQ(row.text("file_name"), c.shown);
    }
}

} // namespace
