/*
 * Builds the one-POI form of the target: `pois_gps` stays empty, which marks it as a single
 * position.
 */
#include "guide/map/map_target.hpp"

#include "guide/content/records.hpp"

namespace guide::map {

MapTarget MapTarget::of_poi(const content::Row& poi, const std::string& lang) {
    MapTarget target;
    const auto coordinate = [&poi](std::string_view column) -> services::Coordinate {
        // A column that reads as a number is kept as one; otherwise its text goes in unparsed.
        if (const auto number = poi.number(column))
            return *number;
        return poi.text(column);
    };
    target.lat = coordinate("latitude");
    target.long_ = coordinate("longitude");
    target.title = poi.text(content::LocalColumns::of(lang).designation);
    target.subtitle = poi.text("address_street");
    return target;
}

} // namespace guide::map
