#pragma once
// What the spots list shows, apart from how it draws it: the fetch of a category's POIs with
// their distances from the user (common/poi_distance) and the near-by order, and the choice
// maps of the filter panel.

#include "guide/common/poi_distance.hpp"
#include "guide/content/catalogue.hpp"
#include "guide/content/records.hpp"
#include "guide/content/selection_filter.hpp"
#include "guide/services/coordinate.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace guide::spots {

/// What a fetch asks for.
struct PoiQuery {
    content::SelectionMap chosen;
    bool curiosities = false;
    bool nearby = false;
};

/// Runs the list query for the choice, sets every row's distance from `from` and, with the
/// near-by toggle on, puts the rows in ascending distance (equal distances keep the query's
/// order).
[[nodiscard]] std::vector<content::Poi> fetch_pois(const content::Catalogue& catalogue,
                                                   const PoiQuery& query,
                                                   const services::GpsPosition& from);

/// The panel's choice after a (re)build for `category`: the subcategory that `chosen` holds
/// true stays chosen when it belongs to the category's table, else "all" is chosen. Every id
/// of the table has an entry.
[[nodiscard]] content::SelectionMap rebuilt_choice(int category,
                                                   const content::SelectionMap& chosen);

/// Whether some entry of `chosen` differs from the same entry of `applied`.
[[nodiscard]] bool choice_changed(const content::SelectionMap& chosen,
                                  const content::SelectionMap& applied);

/// Whether some entry of the map is true.
[[nodiscard]] bool any_chosen(const content::SelectionMap& map);

} // namespace guide::spots
