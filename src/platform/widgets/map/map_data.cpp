/*
 * Reads three JSON files into one MapData and answers position queries on the result. Loading runs
 * file by file: each is parsed whole, then a reader for that file appends to its own fields of the
 * shared MapData. The small read functions check shapes and throw JSON exceptions, which read_part
 * turns into a MapDataError carrying the file's name. The queries rely on geo's polygon and line
 * tests and change nothing.
 */
#include "platform/widgets/map/map_data.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform::widgets::map {
namespace {

using nlohmann::json;

// The order is latitude, then longitude. The shape is checked before any element is read, and the
// exception type is one read_part catches, so the final message names the file.
LatLon read_position(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw json::type_error::create(302, "a position must be [latitude, longitude]", &value);
    return {value[0].get<double>(), value[1].get<double>()};
}

std::vector<LatLon> read_points(const json& value) {
    if (!value.is_array())
        throw json::type_error::create(302, "a line or polygon must be a list of positions",
                                       &value);
    std::vector<LatLon> points;
    points.reserve(value.size());
    for (const json& point : value)
        points.push_back(read_position(point));
    return points;
}

// Two positions make at least one segment, which the distance and midpoint code walks along.
std::vector<LatLon> read_polyline(const json& value) {
    auto points = read_points(value);
    if (points.size() < 2)
        throw json::other_error::create(501, "a line needs at least two positions", &value);
    return points;
}

// The ring may leave out its closing vertex, so three positions are enough for a triangle.
Ring read_ring(const json& value) {
    auto points = read_points(value);
    if (points.size() < 3)
        throw json::other_error::create(501, "a polygon needs at least three positions", &value);
    return points;
}

StreetClass read_street_class(const std::string& text) {
    if (text == "avenue")
        return StreetClass::avenue;
    if (text == "street")
        return StreetClass::street;
    if (text == "lane")
        return StreetClass::lane;
    if (text == "promenade")
        return StreetClass::promenade;
    // An unknown class fails the whole load instead of falling back to a default, so a misspelling
    // in the data shows at once.
    throw json::other_error::create(
        501, "unknown street class \"" + text + "\" (avenue, street, lane or promenade)", nullptr);
}

// Reports both failures as MapDataError itself, since the caller runs it outside its own try
// block.
json read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw MapDataError("Map data file " + file.string() +
                           " cannot be opened; build the resources (target map_data) or check "
                           "the --resources directory");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw MapDataError("Map data file " + file.string() + " is not valid JSON: " + e.what());
    }
}

// Name, bounds and land are required: at throws when a key is absent. The other sections default
// to an empty list or, for the hill, to no value, so a map without them still loads. Within an
// entry that is present, the fields read with at are required again.
void read_geography(const json& doc, MapData& data) {
    data.name = doc.at("name").get<std::string>();
    const json& bounds = doc.at("bounds");
    data.bounds = {bounds.at("south").get<double>(), bounds.at("west").get<double>(),
                   bounds.at("north").get<double>(), bounds.at("east").get<double>()};
    for (const json& ring : doc.at("land"))
        data.land.push_back(read_ring(ring));
    // Any kind other than "river" is read as a basin and must therefore have a polygon.
    for (const json& water : doc.value("water", json::array())) {
        // A river is a centre line with a width; a basin is a polygon.
        if (water.at("kind").get<std::string>() == "river")
            data.rivers.push_back({water.at("name").get<std::string>(),
                                   water.at("width_m").get<double>(),
                                   read_polyline(water.at("line"))});
        else
            data.basins.push_back(
                {water.at("name").get<std::string>(), read_ring(water.at("polygon"))});
    }
    for (const json& breakwater : doc.value("breakwaters", json::array()))
        data.breakwaters.push_back({breakwater.at("name").get<std::string>(),
                                    breakwater.at("width_m").get<double>(),
                                    read_polyline(breakwater.at("line"))});
    for (const json& beach : doc.value("beaches", json::array()))
        data.beaches.push_back(
            {beach.at("name").get<std::string>(), read_ring(beach.at("polygon"))});
    for (const json& park : doc.value("parks", json::array()))
        data.parks.push_back({park.at("name").get<std::string>(), read_ring(park.at("polygon"))});
    if (doc.contains("hill")) {
        const json& hill = doc.at("hill");
        Hill out{hill.at("name").get<std::string>(),
                 read_position(hill.at("summit")),
                 hill.value("height_m", 0.0),
                 {}};
        // Contours keep the file's order, so the file has to list them lowest first.
        for (const json& contour : hill.value("contours", json::array()))
            out.contours.push_back(
                {contour.at("height_m").get<double>(), read_ring(contour.at("ring"))});
        data.hill = std::move(out);
    }
    for (const json& district : doc.value("districts", json::array()))
        data.districts.push_back(
            {district.at("name").get<std::string>(), read_position(district.at("label"))});
}

void read_streets(const json& doc, MapData& data) {
    for (const json& street : doc.at("streets"))
        data.streets.push_back({street.at("name").get<std::string>(),
                                read_street_class(street.at("class").get<std::string>()),
                                read_polyline(street.at("line"))});
}

void read_places(const json& doc, MapData& data) {
    for (const json& place : doc.at("places"))
        data.places.push_back({place.at("name").get<std::string>(),
                               place.at("kind").get<std::string>(),
                               read_position(place.at("position"))});
}

// The reader runs inside the try block so that a missing key, a wrong type or a failed shape check
// gains the file's name. What it had already appended stays in data, which load_map_data discards
// when the exception leaves it.
template <typename Reader>
void read_part(const std::filesystem::path& directory, const char* name, MapData& data,
               Reader reader) {
    const auto file = directory / name;
    const json doc = read_file(file);
    try {
        reader(doc, data);
    } catch (const json::exception& e) {
        throw MapDataError("Map data file " + file.string() + " is not map data: " + e.what());
    }
}

} // namespace

// Land polygons are tried until one holds the position; then any basin or river can rule it out. A
// river's edge counts as water: with a width of 100 m, a position exactly 50 m from the centre
// line is not on land. Breakwaters are not consulted, so one lying outside the land polygons does
// not count as land.
bool MapData::on_land(LatLon position) const {
    bool inside_land = false;
    for (const Ring& ring : land)
        inside_land = inside_land || inside_polygon(position, ring);
    if (!inside_land)
        return false;
    for (const Area& basin : basins)
        if (inside_polygon(position, basin.polygon))
            return false;
    for (const WideLine& river : rivers)
        if (distance_to_line_m(position, river.line) <= river.width_m / 2)
            return false;
    return true;
}

std::pair<double, int> MapData::nearest_street(LatLon position) const {
    double best = std::numeric_limits<double>::infinity();
    int index = -1;
    for (std::size_t i = 0; i < streets.size(); ++i) {
        const double d = distance_to_line_m(position, streets[i].line);
        // The strict comparison keeps the first of equally near streets. A street with an empty
        // line measures infinity and is never chosen.
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return {best, index};
}

// The first file that fails ends the load, so a caller gets either all three parts or an
// exception, never a half-filled map.
MapData load_map_data(const std::filesystem::path& directory) {
    MapData data;
    read_part(directory, "geography.json", data, read_geography);
    read_part(directory, "streets.json", data, read_streets);
    read_part(directory, "places.json", data, read_places);
    return data;
}

// Measures the whole line, then walks it again until half the length is used up. With segments of
// 100 m and 300 m, half is 200: the first leaves 100, and the point lies 100 / 300, a third of the
// way, along the second. An empty line gives latitude 0, longitude 0.
LatLon midpoint_along(const std::vector<LatLon>& line) {
    if (line.empty())
        return {};
    double total = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        total += distance_m(line[i], line[i + 1]);
    double remaining = total / 2;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double segment = distance_m(line[i], line[i + 1]);
        // Segments of zero length are passed over, as they would divide by zero.
        if (remaining <= segment && segment > 0) {
            const double t = remaining / segment;
            // The point is interpolated in degrees, which is close to the true midpoint for
            // segments as short as a city's streets.
            return {line[i].latitude + t * (line[i + 1].latitude - line[i].latitude),
                    line[i].longitude + t * (line[i + 1].longitude - line[i].longitude)};
        }
        remaining -= segment;
    }
    // Reached when the line has a single position, when all its positions coincide, or when
    // rounding leaves a trace of the length over.
    return line.back();
}

} // namespace platform::widgets::map
