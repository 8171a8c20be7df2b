// Every picture the app asks for is made: the names in the code, the localised families,
// the content database's names and the tourist guides' photos.

#include "art_build.hpp"
#include "content_pictures.hpp"
#include "test_database.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace tools::art {
namespace {

namespace fs = std::filesystem;

// Both roots are compiled in, so the tests look at the source tree and resources they were
// configured with.
const fs::path source_dir = CALVESSA_SOURCE_DIR;
const fs::path resources = CALVESSA_RESOURCES_DIR;
const std::vector<std::string> languages{"pt", "en", "es"};

// Pictures whose names the screens build from a prefix, a number or state, and the
// interface language.
std::vector<std::string> localised_families() {
    // For each language there are 4 sections in 2 states, 6 tiles in 2 states and 2 toggles in 2
    // states: 8 + 12 + 4 = 24 names, or 72 for the three languages.
    std::vector<std::string> names;
    for (const auto& lang : languages) {
        for (const char* section : {"spots", "where", "vips", "guides"}) {
            names.push_back("assets/img/bt_" + std::string(section) + "_" + lang + ".png");
            names.push_back("assets/img/bt_" + std::string(section) + "_hover_" + lang + ".png");
        }
        for (int tile = 1; tile <= 6; ++tile) {
            names.push_back("assets/img/spots_cat" + std::to_string(tile) + "_" + lang + ".png");
            names.push_back("assets/img/spots_cat" + std::to_string(tile) + "_hover_" + lang +
                            ".png");
        }
        for (const char* toggle : {"curio", "nearby"})
            for (const char* state : {"off", "on"})
                names.push_back("assets/img/bt_" + std::string(toggle) + "_" + state + "_" + lang +
                                ".png");
    }
    return names;
}

// The prefixes those families are built from, as the code may spell them.
const std::vector<std::string> family_prefixes{
    "assets/img/bt_spots_",       "assets/img/bt_spots_hover_",  "assets/img/bt_where_",
    "assets/img/bt_where_hover_", "assets/img/bt_vips_",         "assets/img/bt_vips_hover_",
    "assets/img/bt_guides_",      "assets/img/bt_guides_hover_", "assets/img/spots_cat",
    "assets/img/bt_curio_",       "assets/img/bt_nearby_"};

// What the scan of the sources yields: the first set has to be made by the build, and each entry
// of the second is a test failure.
struct CodeNames {
    std::set<std::string> pictures;    // whole names
    std::set<std::string> unexplained; // prefixes no family or folder accounts for
};

// Reads the .cpp and .hpp files under src and sorts each literal that starts with assets/img/. One
// with a picture ending is a whole name, one ending in a slash is a folder, and one in
// family_prefixes is covered by localised_families; the rest are reported with their file. A new
// family therefore needs both its prefix in that list and its names in localised_families.
CodeNames names_in_code() {
    CodeNames found;
    // Group 1 is the literal without its quotes. It stops at a quote or white space, so a literal
    // with a space in it does not match.
    static const std::regex literal(R"re("(assets/img/[^"\s]*)")re");
    if (!fs::exists(source_dir / "src"))
        return found;
    for (const auto& entry : fs::recursive_directory_iterator(source_dir / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a named string because the regex iterator points into it; a temporary would be
        // gone before the loop ran.
        const std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (name.find("...") != std::string::npos)
                continue; // a path written out in a comment, not a picture
            if (name.ends_with(".png") || name.ends_with(".jpg"))
                found.pictures.insert(name);
            else if (!name.ends_with("/") &&
                     std::find(family_prefixes.begin(), family_prefixes.end(), name) ==
                         family_prefixes.end())
                found.unexplained.insert(name + " (in " + entry.path().string() + ")");
        }
    }
    return found;
}

// The photo names the guides data gives, as bare file names in its sources.
std::set<std::string> guide_photos_in_code() {
    std::set<std::string> names;
    // The whole literal must be a file name: the character class has no slash, so full paths do
    // not match. Group 1 is the name and group 2 only its extension.
    static const std::regex bare(R"re("([A-Za-z0-9_.-]+\.(png|jpg))")re");
    const fs::path guides = source_dir / "src/guide/guides";
    if (!fs::exists(guides))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(guides)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        // The placeholder is left out here because the test asks for it in each folder by itself.
        for (std::sregex_iterator it(code.begin(), code.end(), bare), end; it != end; ++it)
            if ((*it)[1] != "no_pic.png")
                names.insert("assets/img/guides/guides_imgs/" + (*it)[1].str());
    }
    return names;
}

std::optional<fs::path> built_database() {
    const auto db = resources / "assets/db/db.sqlite3";
    return fs::exists(db) ? std::optional(db) : std::nullopt;
}

// Gathers the paths the build would make and the paths the app asks for, and requires the second
// set to lie within the first. A picture that is made but not asked for does not fail. It compares
// names only and looks at no built picture.
TEST(Coverage, EveryPictureAskedForIsInTheBuild) {
    // Without the content database in the tree, a stand-in with every kind of name.
    auto database = built_database();
    if (!database) {
        database = art_test::fresh_directory("db") / "db.sqlite3";
        art_test::write_test_database(
            *database, {{1, 6, "view.jpg", "View"}, {2, 10, "missing_cafe.jpg", "Gone"}},
            {{1, 1, "person.jpg", "P"}, {2, 4, "walk.jpg", "W"}}, {"ad.png"});
    }
    // Given the same database that is read again below, so both sets come from the same rows.
    const auto collected = collect_pictures({source_dir / "art", database});
    std::set<std::string> made;
    for (const auto& picture : collected.pictures)
        made.insert(picture.path);

    std::set<std::string> asked;
    const auto code = names_in_code();
    asked.insert(code.pictures.begin(), code.pictures.end());
    for (const auto& name : localised_families())
        asked.insert(name);
    // Added outright, because read_content_pictures leaves no_pic.png out of its list.
    for (const char* folder :
         {"spots/pois_imgs", "where/where_imgs", "vips/vips_imgs", "guides/guides_imgs"})
        asked.insert("assets/img/" + std::string(folder) + "/no_pic.png");
    for (const auto& wanted : read_content_pictures(*database))
        asked.insert(wanted.path);
    // Guide photos come from two places, the sources and the manifest, and both must be covered.
    // If the guides folder is absent, the manifest alone supplies them.
    for (const auto& photo : guide_photos_in_code())
        asked.insert(photo);
    EXPECT_EQ(collected.manifest.guide_photos.size(), 4u);
    for (const auto& photo : collected.manifest.guide_photos)
        asked.insert("assets/img/guides/guides_imgs/" + photo);
    int defaults = 0;
    // Each comparison adds 0 or 1, so the sum is the number of default banners.
    for (const auto& path : made)
        defaults += path.starts_with("assets/img/banners/default/");
    EXPECT_EQ(defaults, 3 * 3); // three, in each interface language

    // These are expectations rather than assertions, so one run lists each missing picture instead
    // of stopping at the first.
    for (const auto& name : asked)
        EXPECT_TRUE(made.contains(name)) << name << " is asked for but not made";
    for (const auto& name : code.unexplained)
        ADD_FAILURE() << "picture name built from an unknown prefix: " << name;
    // The slash ties the mark to the start of the file name: a path ending in /missing_cafe.jpg
    // fails, one ending in /cafe_missing_1.jpg does not.
    for (const auto& path : made)
        EXPECT_FALSE(path.find("/missing_") != std::string::npos) << path;
}

// Looks at the files on disk, so the pictures have to be built before it runs. Each picture is
// checked once for each scale, under the path that scaled_path gives.
TEST(Coverage, TheBuiltTreeHoldsEveryPictureAtEveryScale) {
    const auto collected = collect_pictures({source_dir / "art", built_database()});
    for (const auto& picture : collected.pictures)
        for (const auto& scale : picture_scales)
            EXPECT_TRUE(fs::exists(resources / scaled_path(picture.path, scale.suffix)))
                << scaled_path(picture.path, scale.suffix) << " is not in " << resources
                << " (build the `art` target)";
}

} // namespace
} // namespace tools::art
