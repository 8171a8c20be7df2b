#pragma once
// Turns a filter panel's choices into an SQL condition.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {

/// Every choice a filter panel offers, by id, with whether it is chosen; 0 stands for "all".
using SelectionMap = std::map<int, bool>;

/// The ids the selection keeps: those whose value is true, or every id of the map other than 0
/// when 0 is true. Nothing when no value is true (no condition: every id is kept).
std::optional<std::vector<int>> selected_ids(const SelectionMap& selection);

/// The condition that the selection adds to a statement's filter, starting with " AND ", or
/// the empty text when no value is true. A true value at 0 chooses every id of the map; a map
/// whose only true value is at 0 and that offers no other id yields " AND 0", matching
/// nothing. Ids are integers, written into the text in decimal.
std::string selection_condition(std::string_view column, const SelectionMap& selection);

} // namespace guide::content
