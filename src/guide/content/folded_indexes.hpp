#pragma once
// Folded sort keys and search texts of POI names, stored at content-build time so that the
// name-ordered lists and the search need neither per-row folding nor a full sort.
//
// For each content language L:
//   tu_poi_sort_L (idPoi, idPoiType, active, sort_key) with an index on
//     (sort_key, idPoi, idPoiType, active): the accent-folded name order with ties by id (as
//     the full scan of tu_poi yields them), filterable without leaving the index;
//   tu_poi_search_L (rank, idPoi, search_text): every POI numbered by its search-folded
//     name (ties by id), with that folded text;
//   tu_poi_trigram_L: an FTS5 trigram index over search_text, keyed by rank, so that its
//     rows come out in name order;
//   tu_poi_category_L: every POI row that has a subcategory again, with its main category and
//     sort key in front, clustered on (id_category, sort_key, id).

#include <array>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {

/// The languages that every localised column exists in.
inline constexpr std::array<std::string_view, 4> content_languages{"pt", "en", "fr", "es"};

/// True for "pt", "en", "fr" and "es".
bool is_content_language(std::string_view language);

/// (Re)builds the folded tables of every language from tu_poi. Throws std::runtime_error
/// with SQLite's message when a statement fails.
void build_folded_indexes(sqlite3* connection);

/// True when the database holds the folded tables of every language.
bool has_folded_indexes(sqlite3* connection);

std::string sort_table(std::string_view language);
std::string search_table(std::string_view language);
std::string trigram_table(std::string_view language);
std::string category_table(std::string_view language);

/// The columns of tu_poi in their order.
std::vector<std::string> poi_columns(sqlite3* connection);

} // namespace guide::content
