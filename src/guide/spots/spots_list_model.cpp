#include "guide/spots/spots_list_model.hpp"

#include "guide/services/distance.hpp"
#include "guide/spots/subcategories.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace guide::spots {

content::RowList fetch_pois(const content::DB& db, const PoiQuery& query,
                            const services::GpsPosition& from) {
    auto statement = query.curiosities ? db.get_pois_list_by_subcategories_curiosities(query.chosen)
                                       : db.get_pois_list_by_subcategories(query.chosen);
    auto rows = db.returnAsTable(std::move(statement));
    set_distances(rows, from);
    if (query.nearby)
        sort_by_distance(rows);
    return rows;
}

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

content::SelectionMap rebuilt_choice(int category, const content::SelectionMap& chosen) {
    std::optional<int> kept;
    for (const auto& [id, on] : chosen)
        if (id != 0 && on) {
            kept = id;
            break;
        }
    content::SelectionMap result;
    bool kept_found = false;
    for (const auto& entry : subcategories_of(category)) {
        const bool on = kept && entry.id == *kept;
        kept_found = kept_found || on;
        result[entry.id] = on;
    }
    if (!kept_found)
        result[0] = true;
    return result;
}

bool choice_changed(const content::SelectionMap& chosen, const content::SelectionMap& applied) {
    for (const auto& [id, on] : chosen) {
        const auto it = applied.find(id);
        if ((it == applied.end() ? false : it->second) != on)
            return true;
    }
    for (const auto& [id, on] : applied)
        if (on && !chosen.contains(id))
            return true;
    return false;
}

bool any_chosen(const content::SelectionMap& map) {
    return std::any_of(map.begin(), map.end(), [](const auto& entry) { return entry.second; });
}

std::string poi_name(const content::Row& row, std::string_view lang) {
    return row.text("designation_" + std::string(lang));
}

bool has_curiosity(const content::Row& row, std::string_view lang) {
    return !row.text("curiosity_" + std::string(lang)).empty();
}

} // namespace guide::spots
