#pragma once
// What a screen hands the map overlay to show: a list of POI rows, or one POI.

#include "guide/content/row.hpp"
#include "guide/services/coordinate.hpp"

#include <optional>
#include <string>

namespace guide::map {

/// The map target a map button carries. With `pois_gps` the overlay shows that list (each
/// row's `latitude`, `longitude`, `designation_<lang>` and `address_street`); without it, the
/// one POI at `lat`, `long_` (C++ reserves `long`) named `title`, with `subtitle` (its street
/// address) under the name.
struct MapTarget {
    std::optional<content::RowList> pois_gps;
    services::Coordinate lat = 0.0;
    services::Coordinate long_ = 0.0;
    std::string title;
    std::string subtitle;
    /// The list is a plan's stops in their order: the map numbers them and joins them.
    bool in_order = false;

    /// The target of a list of POIs.
    static MapTarget of_list(content::RowList rows) {
        MapTarget target;
        target.pois_gps = std::move(rows);
        return target;
    }
    /// The target of a plan's stops, in the order the plan gives them.
    static MapTarget of_plan(content::RowList stops) {
        MapTarget target = of_list(std::move(stops));
        target.in_order = true;
        return target;
    }
    /// The target of one POI row, as the map buttons of the lists and details carry it:
    /// its position, its name in `lang` (not upper-cased) and its street address.
    static MapTarget of_poi(const content::Row& poi, const std::string& lang);
};

} // namespace guide::map
