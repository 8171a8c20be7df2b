// The shipped map data: it loads, it is consistent with itself (streets and places on land,
// every district served by streets), and broken data is reported, not half-loaded.

#include "../support/temporary_directory.hpp"
#include "platform/widgets/map/map_data.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace map = platform::widgets::map;

namespace {

const std::filesystem::path shipped_map = std::filesystem::path(CALVESSA_RESOURCES) / "assets/map";

// Gives each test its own copy of the shipped files, so it can delete or break one while the
// others stay valid and the originals stay untouched.
class TemporaryMapDir : public ::testing::Test {
protected:
    // Overwriting is needed because BrokenFilesAreErrors calls this again for each case, when the
    // files are already there.
    void SetUp() override {
        for (const char* name : map::map_data_files)
            std::filesystem::copy_file(shipped_map / name, dir_ / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void write(const char* name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before a loader opens it.
        std::ofstream(dir_ / name, std::ios::trunc) << text;
    }
    // Must stay declared before dir_, which is bound to its path: members are initialised in the
    // order of their declaration.
    testing_support::TemporaryDirectory scratch_{"calvessa-map"};
    const std::filesystem::path& dir_ = scratch_.path();
};

} // namespace

TEST(ShippedMapData, StreetsAndPlacesLieOnLand) {
    const map::MapData data = map::load_map_data(shipped_map);
    ASSERT_FALSE(data.streets.empty());
    for (const map::Street& street : data.streets) {
        if (street.name.starts_with("Ponte"))
            continue; // the bridges cross the river
        for (const map::LatLon& point : street.line)
            EXPECT_TRUE(data.on_land(point))
                << street.name << " at " << point.latitude << ", " << point.longitude;
    }
    for (const map::Place& place : data.places) {
        // These kinds may stand in or over water, so they are let off both the land check and the
        // street distance.
        if (place.kind == "bridge" || place.kind == "river" || place.kind == "harbour" ||
            place.kind == "lighthouse")
            continue;
        EXPECT_TRUE(data.on_land(place.position)) << place.name;
        EXPECT_LT(data.nearest_street(place.position).first, 150) << place.name;
    }
}

TEST(ShippedMapData, EveryDistrictHasItsOwnStreetsAroundItsCentre) {
    const map::MapData data = map::load_map_data(shipped_map);
    ASSERT_FALSE(data.districts.empty());
    for (const map::District& district : data.districts) {
        int near = 0;
        // Each comparison adds 0 or 1, so near counts the streets passing less than 400 m from the
        // label: distances of 120, 399 and 400 m count as two. A street may count for more than
        // one district.
        for (const map::Street& street : data.streets)
            near += map::distance_to_line_m(district.label, street.line) < 400;
        EXPECT_GE(near, 6) << district.name;
        EXPECT_TRUE(data.on_land(district.label)) << district.name;
    }
}

TEST(ShippedMapData, SeaRiverAndHarbourAreWater) {
    const map::MapData data = map::load_map_data(shipped_map);
    EXPECT_FALSE(data.on_land({37.972, -20.000})) << "open sea";
    EXPECT_FALSE(data.on_land({37.981, -19.995})) << "Porto Velho basin";
    EXPECT_FALSE(data.on_land({37.9900, -20.0135})) << "Rio Lumen at Ponte Velha";
    // One point on land is needed beside the three in water; otherwise an on_land that always
    // answered false would pass.
    EXPECT_TRUE(data.on_land({37.9885, -20.0015})) << "Baixa";
}

TEST_F(TemporaryMapDir, AMissingFileIsAnErrorNamingIt) {
    std::filesystem::remove(dir_ / "streets.json");
    // Caught by hand rather than with EXPECT_THROW because the message is examined too: it has to
    // name the absent file.
    try {
        (void)map::load_map_data(dir_);
        FAIL() << "loaded without streets.json";
    } catch (const map::MapDataError& e) {
        EXPECT_NE(std::string(e.what()).find("streets.json"), std::string::npos) << e.what();
    }
}

TEST_F(TemporaryMapDir, BrokenFilesAreErrors) {
    // The first text is not complete JSON, while the others parse but break a rule of the content.
    // The motorway street has a line of two points, the lane only one, and the last file is an
    // array with nothing in it.
    const std::pair<const char*, const char*> cases[] = {
        {"places.json", "{\"places\": [ {\"name\": \"X\""},                         // cut short
        {"places.json", "{\"places\": [{\"name\": \"X\", \"kind\": \"square\"}]}"}, // no position
        {"streets.json", "{\"streets\": [{\"name\": \"X\", \"class\": \"motorway\", "
                         "\"line\": [[38, -20], [38.001, -20]]}]}"},
        {"streets.json", "{\"streets\": [{\"name\": \"X\", \"class\": \"lane\", "
                         "\"line\": [[38, -20]]}]}"},
        {"geography.json", "[]"},
    };
    for (const auto& [file, text] : cases) {
        // Puts back the good files before each case. Without it the streets.json cases would still
        // meet the broken places.json of the case before and could throw for the wrong reason.
        SetUp();
        write(file, text);
        EXPECT_THROW((void)map::load_map_data(dir_), map::MapDataError) << file << ": " << text;
    }
}
