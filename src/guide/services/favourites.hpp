#pragma once
// The user's favourite spots, kept across runs in the documents directory.

#include "guide/services/documents.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace guide::services {

/// The file the favourites live in.
inline constexpr std::string_view kFavouritesFileName = "favoritos";

/// The favourites table (`favoritos`): a POI's id as decimal text mapped to true, or to
/// false once the user has removed it again. Every change is saved whole at once.
class Favourites {
public:
    /// Reads the favourites of `documents`; a missing or broken file gives none. A broken
    /// file is not lost: the first save moves it aside ("favoritos.unreadable") before it
    /// writes the new table, and does not write when it cannot be moved.
    explicit Favourites(Documents documents);

    /// True only when the POI has an entry and the entry is true.
    [[nodiscard]] bool is_favourite(std::int64_t poi_id) const;

    /// Records the POI's new state and saves the whole table. The change stays in memory
    /// even when the file cannot be written; false tells that the save failed.
    bool set_favourite(std::int64_t poi_id, bool favourite);

    /// Flips the POI's state, saves, and gives back the new state.
    bool toggle(std::int64_t poi_id);

    /// The table as it is saved.
    [[nodiscard]] const nlohmann::json& table() const noexcept { return table_; }

private:
    bool save();

    Documents documents_;
    nlohmann::json table_;
    /// The file there at start could not be read as favourites and is still in place.
    bool unreadable_file_in_place_ = false;
};

} // namespace guide::services
