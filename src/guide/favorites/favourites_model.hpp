#pragma once
// What the favourites list shows, apart from how it draws it: which POIs the favourites table
// marks, and those POIs read from the content with their distances from the user.

#include "guide/content/catalogue.hpp"
#include "guide/content/records.hpp"
#include "guide/services/coordinate.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace guide::favorites {

/// The ids the table lists: every key written as a whole decimal number (as the app writes
/// ids) whose entry is present and not false. A null entry counts as absent. Anything that
/// is not an object lists nothing.
[[nodiscard]] std::vector<std::int64_t> listed_ids(const nlohmann::json& favoritos);

/// The active POIs that `favoritos` lists, in the order of `get_all_pois`, each with its
/// distance from `from`. Only the listed POIs are read.
[[nodiscard]] std::vector<content::Poi> fetch_favourite_pois(const content::Catalogue& catalogue,
                                                             const nlohmann::json& favoritos,
                                                             const services::GpsPosition& from);

} // namespace guide::favorites
