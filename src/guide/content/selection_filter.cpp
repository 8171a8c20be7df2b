/*
 * Works out which ids a selection keeps, then spells them as an SQL fragment to append to an
 * existing condition.
 */
#include "guide/content/selection_filter.hpp"

#include <algorithm>

namespace guide::content {

std::optional<std::vector<int>> selected_ids(const SelectionMap& selection) {
    const bool any_true = std::any_of(selection.begin(), selection.end(),
                                      [](const auto& entry) { return entry.second; });
    if (!any_true) {
        return std::nullopt;
    }
    const auto all_marked = selection.find(0);
    // With {0: true, 3: false, 5: false} both 3 and 5 are kept; with {0: false, 3: true, 5: false}
    // only 3.
    const bool all = all_marked != selection.end() && all_marked->second;
    std::vector<int> ids;
    for (const auto& [id, chosen] : selection) {
        if (id != 0 && (chosen || all)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::string selection_condition(std::string_view column, const SelectionMap& selection) {
    const auto ids = selected_ids(selection);
    if (!ids) {
        return {};
    }
    // "All" with nothing else on offer: the picker had no choice to make, so nothing matches.
    if (ids->empty()) {
        return " AND 0";
    }
    std::string alternatives;
    for (const int id : *ids) {
        alternatives += alternatives.empty() ? "" : " OR ";
        alternatives += std::string(column) + " = " + std::to_string(id);
    }
    // AND binds tighter than OR, so without the parentheses later ids would escape the conditions
    // before them. Ids 3 and 5 on column c give " AND (c = 3 OR c = 5)".
    return " AND (" + alternatives + ")";
}

} // namespace guide::content
