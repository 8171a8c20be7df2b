/*
 * Stores each entry's distance in its row and sorts lists by that stored value. Sorting computes
 * nothing itself, so set_distances has to run first, and again after the position changes. One
 * template each serves row lists and POI lists, with row_of hiding the difference. A const list
 * still gets its rows changed, because the entries only point to them.
 */
#include "guide/common/poi_distance.hpp"

#include "guide/services/distance.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace guide::common {

namespace {

// Neither overload checks for null, so every entry must have a row.
content::Row& row_of(const std::shared_ptr<content::Row>& row) {
    return *row;
}
content::Row& row_of(const content::Poi& poi) {
    return *poi.row();
}

template <class List> void set_all(const List& list, const services::GpsPosition& from) {
    // The user's position is kept as text; read it once rather than once a row.
    const auto from_latitude = services::degrees_of(from.latitude);
    const auto from_longitude = services::degrees_of(from.longitude);
    const std::string column(kDistanceColumn);
    for (const auto& entry : list) {
        auto& row = row_of(entry);
        const auto latitude = row.number("latitude");
        const auto longitude = row.number("longitude");
        std::optional<double> km;
        if (from_latitude && from_longitude && latitude && longitude)
            km = services::gpsDistanceBetween({*from_latitude, *from_longitude},
                                              {*latitude, *longitude});
        // When any coordinate is missing the column is removed, so that a distance from an earlier
        // position does not linger.
        if (km)
            row.set(column, *km);
        else
            row.erase(kDistanceColumn);
    }
}

template <class List> void sort_all(List& list) {
    // Each row's key is read once: a comparison that looked it up would cost a map search and
    // a parse, n log n times.
    std::vector<std::pair<double, typename List::value_type>> keyed;
    keyed.reserve(list.size());
    // Entries without a distance get infinity and go last, in their incoming order: 3, none, 1
    // becomes 1, 3, none. The key is read before the entry is moved, as std::move itself is only a
    // cast.
    for (auto& entry : list)
        keyed.emplace_back(
            distance_of(row_of(entry)).value_or(std::numeric_limits<double>::infinity()),
            std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = std::move(keyed[i].second);
}

} // namespace

void set_distances(const content::RowList& rows, const services::GpsPosition& from) {
    set_all(rows, from);
}

void set_distances(const std::vector<content::Poi>& pois, const services::GpsPosition& from) {
    set_all(pois, from);
}

std::optional<double> distance_of(const content::Row& row) {
    return row.number(kDistanceColumn);
}

void sort_by_distance(content::RowList& rows) {
    sort_all(rows);
}

void sort_by_distance(std::vector<content::Poi>& pois) {
    sort_all(pois);
}

} // namespace guide::common
