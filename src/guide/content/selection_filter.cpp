#include "guide/content/selection_filter.hpp"

#include <algorithm>

namespace guide::content {

std::string selection_condition(std::string_view column, const SelectionMap& selection) {
    const bool any_true = std::any_of(selection.begin(), selection.end(),
                                      [](const auto& entry) { return entry.second; });
    if (!any_true) {
        return {};
    }
    const auto all_marked = selection.find(0);
    const bool all = all_marked != selection.end() && all_marked->second;

    std::string alternatives;
    for (const auto& [id, chosen] : selection) {
        if (id == 0 || !(chosen || all)) {
            continue;
        }
        alternatives += alternatives.empty() ? "" : " OR ";
        alternatives += std::string(column) + " = " + std::to_string(id);
    }
    // "All" with nothing else on offer: the picker had no choice to make, so nothing matches.
    return alternatives.empty() ? std::string(" AND 0") : " AND (" + alternatives + ")";
}

} // namespace guide::content
