#pragma once
// The distance from the user that the POI lists add to their rows, and the near-by order.

#include "guide/content/records.hpp"
#include "guide/content/row.hpp"
#include "guide/services/coordinate.hpp"

#include <optional>
#include <string_view>

namespace guide::common {

/// The column a list adds to each row: kilometres from the user's last known position.
inline constexpr std::string_view kDistanceColumn = "distance_to_curr_pos";

/// Sets (or, for a row without a usable position, removes) `distance_to_curr_pos` on every
/// row, leaving the order alone.
void set_distances(const content::RowList& rows, const services::GpsPosition& from);
void set_distances(const std::vector<content::Poi>& pois, const services::GpsPosition& from);

/// Sorts by ascending distance; rows without a distance go last.
void sort_by_distance(content::RowList& rows);
void sort_by_distance(std::vector<content::Poi>& pois);

/// The row's stored distance, if it has one.
[[nodiscard]] std::optional<double> distance_of(const content::Row& row);

} // namespace guide::common
