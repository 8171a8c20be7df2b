#pragma once
// The user's favourite spots, kept across runs in the documents directory.

#include "guide/services/documents.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace guide::services {

/// The file the favourites live in.
inline constexpr std::string_view kFavouritesFileName = "favoritos";

/// The favourites table (`favoritos`): a POI's id as decimal text mapped to true, or to
/// false once the user has removed it again. Every change is saved at once.
///
/// Two windows may share one documents directory. A save therefore does not write this
/// window's table over the file: under the directory's lock for the file it reads the file
/// again, applies the marks this window changed since it last read it, and writes that. A
/// change another window saved shows here after `refresh()`.
class Favourites {
public:
    /// Reads the favourites of `documents`; a missing or broken file gives none. A broken
    /// file is not lost: the first save moves it aside ("favoritos.unreadable") before it
    /// writes the new table, and does not write when it cannot be moved.
    explicit Favourites(Documents documents);

    /// True only when the POI has an entry and the entry is true.
    [[nodiscard]] bool is_favourite(std::int64_t poi_id) const;

    /// Records the POI's new state and saves. The change stays in memory even when the file
    /// cannot be written, and the next save tries it again; false tells that the save failed.
    bool set_favourite(std::int64_t poi_id, bool favourite);

    /// Flips the POI's state, saves, and gives back the new state.
    bool toggle(std::int64_t poi_id);

    /// Takes in what another window saved since this one last read the file (this window's
    /// unsaved changes still win); true when the table changed. A file that has not changed
    /// costs one stat.
    bool refresh();

    /// Runs on a failed save that follows a good one (or the first save): once for each run
    /// of failures, whatever the number of marks it holds.
    void on_save_failure(std::function<void()> notify) { on_save_failure_ = std::move(notify); }

    /// Whether the last save failed, so that marks are kept in memory only.
    [[nodiscard]] bool unsaved() const noexcept { return !unsaved_.empty(); }

    /// The table as it is saved.
    [[nodiscard]] const nlohmann::json& table() const noexcept { return table_; }

private:
    bool save();
    /// The file's table with this window's unsaved changes applied.
    [[nodiscard]] nlohmann::json with_unsaved(nlohmann::json table) const;

    Documents documents_;
    nlohmann::json table_;
    /// The marks changed here that the file does not hold yet.
    std::map<std::string, bool> unsaved_;
    /// The version of the file the table was last read from or written to.
    std::optional<FileStamp> read_stamp_;
    /// The version of the file this window wrote last.
    std::optional<FileStamp> written_stamp_;
    bool failing_ = false;
    std::function<void()> on_save_failure_;
};

} // namespace guide::services
