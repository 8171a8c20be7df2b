#pragma once
// Small JSON tables kept as files in the app's documents directory.

#include "guide/services/file_io.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace guide::services {

/// How deeply a table's values may nest. The app's own tables nest one level; anything far
/// deeper is not one of its files, and would exhaust the stack of the JSON writer.
inline constexpr int kMaxTableNesting = 32;

/// The largest table file that is read. The app's own tables are a few kilobytes; a file
/// far larger is not one of them, and reading it would cost the start and every save.
inline constexpr std::size_t kMaxTableBytes = 64U << 20U;

/// A table as read from its file, with whether the file was there and could be decoded.
struct TableRead {
    enum class State {
        missing,    ///< no such file: a first run
        read,       ///< decoded to an object or an array
        unreadable, ///< there, but it could not be read or did not decode to a table
    };
    nlohmann::json table;
    State state = State::missing;
    /// The version of the file read (none when missing).
    std::optional<FileStamp> stamp;
    /// Why an unreadable file could not be read, for a log line ("is not a regular file"),
    /// or empty when it was read but did not decode.
    std::string why;
};

/// The documents directory, where the app keeps its few tables, each a JSON object or
/// array in a file named without an extension.
class Documents {
public:
    /// An empty `directory` stands for none that can be used: every table then reads as
    /// empty and writes are skipped without a log line (whoever found the directory unusable
    /// has said so once), so the tables live in memory for the run. `on_replaced` runs after
    /// each file written in full (a device that keeps the directory elsewhere, such as a
    /// browser's database, saves it then).
    explicit Documents(std::filesystem::path directory,
                       std::shared_ptr<FileSystem> files = system_file_system(),
                       std::function<void()> on_replaced = {});

    /// Whether tables are kept in files at all.
    [[nodiscard]] bool kept() const noexcept { return !directory_.empty(); }

    [[nodiscard]] const std::filesystem::path& directory() const noexcept { return directory_; }

    /// Writes `table` as the whole content of `file_name` (a plain name inside the
    /// directory). The file is replaced atomically: when the write fails, the old file is
    /// left whole, one line is logged, and false is given back; the app goes on.
    bool write_table(const nlohmann::json& table, std::string_view file_name) const;

    /// The table in `file_name`. A missing or unreadable file, text that is not JSON, JSON
    /// nested deeper than kMaxTableNesting, and JSON that is neither an object nor an array
    /// all read as an empty object.
    [[nodiscard]] nlohmann::json read_table(std::string_view file_name) const;
    /// The same, telling a missing file from one that is there but unreadable.
    [[nodiscard]] TableRead read_table_checked(std::string_view file_name) const;

    /// Moves `file_name` aside to "<file_name>.unreadable" (or ".unreadable.2", ".3"... when
    /// earlier copies exist, which are never replaced) and gives back the name it now has
    /// (empty when the file is gone); nothing when it could not be moved (logged).
    std::optional<std::string> keep_aside(std::string_view file_name) const;

    /// The bytes of `file_name` when it is a regular file of at most `limit` bytes.
    [[nodiscard]] FileRead read_file(std::string_view file_name, std::size_t limit) const;

    /// The version of `file_name` in place now, or none when there is no such file.
    [[nodiscard]] std::optional<FileStamp> stamp(std::string_view file_name) const;

    /// Waits for the advisory lock that every app writing `file_name` in this directory takes
    /// around its read and write ("<file_name>.lock"); not held when there is no directory or
    /// the lock file cannot be made.
    [[nodiscard]] std::unique_ptr<FileLock> lock(std::string_view file_name) const;

    /// Removes what a save cut short left behind: the temporary files of the `tables`
    /// (".<table>.XXXXXX") older than `older_than_s` seconds that no live save has locked.
    /// Logs one line when it removed any; gives how many it removed.
    int remove_stale_temporary_files(std::span<const std::string_view> tables,
                                     double older_than_s = 60) const;

    /// Whether a file can be made in the directory; the reason when it cannot.
    [[nodiscard]] std::optional<std::error_code> unwritable() const;

private:
    std::filesystem::path directory_;
    std::shared_ptr<FileSystem> files_;
    std::function<void()> on_replaced_;
};

} // namespace guide::services
