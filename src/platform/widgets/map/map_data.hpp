#pragma once
// The offline map of the city as loaded from its data files (geography.json, streets.json
// and places.json in one directory): land, water, parks, streets and named places, all in
// degrees.

#include "platform/widgets/map/geo.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::widgets::map {

using Ring = std::vector<LatLon>;

enum class StreetClass { avenue, street, lane, promenade };

struct Street {
    std::string name;
    StreetClass street_class = StreetClass::street;
    std::vector<LatLon> line;
};

/// A named polygon: a park, a beach, the harbour basin.
struct Area {
    std::string name;
    Ring polygon;
};

/// A line with a width: a river by its centre line, a breakwater.
struct WideLine {
    std::string name;
    double width_m = 0;
    std::vector<LatLon> line;
};

struct Contour {
    double height_m = 0;
    Ring ring;
};

struct Hill {
    std::string name;
    LatLon summit;
    double height_m = 0;
    std::vector<Contour> contours; ///< lowest first
};

struct District {
    std::string name;
    LatLon label;
};

/// A place the geocoder knows by name: a square, the castle, a bridge, a market...
struct Place {
    std::string name;
    std::string kind;
    LatLon position;
};

struct GeoBounds {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;

    [[nodiscard]] LatLon centre() const { return {(south + north) / 2, (west + east) / 2}; }
};

struct MapData {
    std::string name;
    GeoBounds bounds;
    std::vector<Ring> land; ///< everything outside is sea
    std::vector<WideLine> rivers;
    std::vector<Area> basins;
    std::vector<WideLine> breakwaters;
    std::vector<Area> beaches;
    std::vector<Area> parks;
    std::optional<Hill> hill;
    std::vector<District> districts;
    std::vector<Street> streets;
    std::vector<Place> places;

    /// On land and not in the water: inside a land polygon, outside every basin and farther
    /// from a river's centre line than half its width.
    [[nodiscard]] bool on_land(LatLon position) const;
    /// Metres to the nearest street, with its index; no streets gives infinity and -1.
    [[nodiscard]] std::pair<double, int> nearest_street(LatLon position) const;
};

/// The map data could not be read: a file is missing, unreadable or not what it should be.
class MapDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file names that make up the map data in its directory.
inline constexpr const char* map_data_files[] = {"geography.json", "streets.json", "places.json"};

/// Loads the map data from a directory. Throws MapDataError naming the file and what is
/// wrong with it.
[[nodiscard]] MapData load_map_data(const std::filesystem::path& directory);

/// The middle of a polyline, halfway along its length: where a street is said to be.
[[nodiscard]] LatLon midpoint_along(const std::vector<LatLon>& line);

} // namespace platform::widgets::map
