#include "guide/common/poi_distance.hpp"

#include "guide/services/distance.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace guide::common {

void set_distances(const content::RowList& rows, const services::GpsPosition& from) {
    // The user's position is kept as text; read it once rather than once a row.
    const auto from_latitude = services::degrees_of(from.latitude);
    const auto from_longitude = services::degrees_of(from.longitude);
    const std::string column(kDistanceColumn);
    for (const auto& row : rows) {
        const auto latitude = row->number("latitude");
        const auto longitude = row->number("longitude");
        std::optional<double> km;
        if (from_latitude && from_longitude && latitude && longitude)
            km = services::gpsDistanceBetween({*from_latitude, *from_longitude},
                                              {*latitude, *longitude});
        if (km)
            row->set(column, *km);
        else
            row->erase(kDistanceColumn);
    }
}

std::optional<double> distance_of(const content::Row& row) {
    return row.number(kDistanceColumn);
}

void sort_by_distance(content::RowList& rows) {
    // Each row's key is read once: a comparison that looked it up would cost a map search and
    // a parse, n log n times.
    std::vector<std::pair<double, std::shared_ptr<content::Row>>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows)
        keyed.emplace_back(distance_of(*row).value_or(std::numeric_limits<double>::infinity()),
                           std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[i].second);
}

} // namespace guide::common
