/*
 * Turns a filter choice into rows, and carries or compares the choice maps that drive such a
 * fetch. The functions keep no state. In a choice map id 0 stands for "all", and a missing id
 * counts as not chosen.
 */
#include "guide/spots/spots_list_model.hpp"

#include "guide/common/poi_distance.hpp"
#include "guide/spots/subcategories.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace guide::spots {

std::vector<content::Poi> fetch_pois(const content::Catalogue& catalogue, const PoiQuery& query,
                                     const services::GpsPosition& from) {
    auto rows = catalogue.pois_of_subcategories(query.chosen, query.curiosities);
    // Must come before the sort, which orders the rows by these distances.
    common::set_distances(rows, from);
    if (query.nearby)
        common::sort_by_distance(rows);
    return rows;
}

content::SelectionMap rebuilt_choice(int category, const content::SelectionMap& chosen) {
    // Takes the first true id other than 0. With 7 chosen, category 1 keeps 7, while category 2
    // has no such row and falls back to 0.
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
    // Catches an id that is on in `applied` but absent from `chosen`, which the first loop cannot
    // see.
    for (const auto& [id, on] : applied)
        if (on && !chosen.contains(id))
            return true;
    return false;
}

bool any_chosen(const content::SelectionMap& map) {
    return std::any_of(map.begin(), map.end(), [](const auto& entry) { return entry.second; });
}

} // namespace guide::spots
