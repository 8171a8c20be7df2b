// The content database and the map agree: every POI stands on land, off the river, and
// near a street of the map, so its marker lands where the guide says it is.

#include "platform/widgets/map/map_data.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace map = platform::widgets::map;

namespace {

// One row of tu_poi after its coordinates have been read as numbers; rows without a usable
// position never become a Poi.
struct Poi {
    long long id;
    std::string name;
    map::LatLon position;
};

// Coordinates may be stored as numbers or as text.
std::optional<double> column_number(sqlite3_stmt* row, int column) {
    // The stored type is asked for before any value is fetched, because SQLite leaves the type
    // undefined once a column has been converted.
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(row, column);
    case SQLITE_TEXT: {
        // The text is copied at once, since SQLite owns the buffer and may release it at the next
        // step.
        const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            // The whole text has to be a number: "37.98" uses 5 of 5 characters and is accepted,
            // while "37.98N" uses 5 of 6 and gives nullopt.
            return used == text.size() ? std::optional(value) : std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // NULL and blobs hold no coordinate.
    default:
        return std::nullopt;
    }
}

} // namespace

TEST(ContentAgreement, EveryPoiIsOnLandAndNearAStreet) {
    const auto db_file = std::filesystem::path(CALVESSA_RESOURCES) / "assets/db/db.sqlite3";
    // The build makes the database before any test runs: its absence is a fault, not a skip.
    ASSERT_TRUE(std::filesystem::exists(db_file)) << "no content database at " << db_file;

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db_file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Declared before the statement so that it is destroyed after it: sqlite3_close refuses to
    // close a connection that still has an unfinalized statement.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    sqlite3_stmt* raw_statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(),
                                 "SELECT id, designation_en, latitude, longitude FROM tu_poi", -1,
                                 &raw_statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db.get());
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw_statement,
                                                                               sqlite3_finalize);

    std::vector<Poi> pois;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(statement.get(), 0);
        // This pointer is good only until the next step, so the name is copied into the Poi within
        // the same turn; a NULL name becomes an empty string.
        const auto* name = sqlite3_column_text(statement.get(), 1);
        const auto latitude = column_number(statement.get(), 2);
        const auto longitude = column_number(statement.get(), 3);
        // An unreadable position fails the test but does not stop it, so a single run names every
        // bad row.
        EXPECT_TRUE(latitude && longitude) << "POI " << id << " has no readable position";
        if (latitude && longitude)
            pois.push_back(
                {id, name ? reinterpret_cast<const char*>(name) : "", {*latitude, *longitude}});
    }
    // With no rows the loop below would check nothing and the test would pass.
    ASSERT_FALSE(pois.empty());

    const map::MapData data =
        map::load_map_data(std::filesystem::path(CALVESSA_RESOURCES) / "assets/map");
    for (const Poi& poi : pois) {
        const auto where =
            std::to_string(poi.position.latitude) + ", " + std::to_string(poi.position.longitude);
        EXPECT_TRUE(data.on_land(poi.position))
            << "POI " << poi.id << " (" << poi.name << ") at " << where << " is in the water";
        // The answer is a distance with an index into data.streets. The message tests the index
        // for a negative value before using it, so that "no street" does not index the list.
        const auto [metres, street] = data.nearest_street(poi.position);
        EXPECT_LE(metres, 150) << "POI " << poi.id << " (" << poi.name << ") at " << where << " is "
                               << metres << " m from the nearest street ("
                               << (street >= 0 ? data.streets[street].name : "none") << ")";
    }
}
