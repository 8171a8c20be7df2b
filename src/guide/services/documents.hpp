#pragma once
// Small JSON tables kept as files in the app's documents directory.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace guide::services {

/// The documents directory, where the app keeps its few tables, each a JSON object or
/// array in a file named without an extension.
class Documents {
public:
    /// An empty `directory` stands for none that can be used: every table then reads as
    /// empty and writes are skipped without a log line (whoever found the directory unusable
    /// has said so once), so the tables live in memory for the run. `on_replaced` runs after
    /// each file written in full (a device that keeps the directory elsewhere, such as a
    /// browser's database, saves it then).
    explicit Documents(std::filesystem::path directory, std::function<void()> on_replaced = {});

    /// Whether tables are kept in files at all.
    [[nodiscard]] bool kept() const noexcept { return !directory_.empty(); }

    [[nodiscard]] const std::filesystem::path& directory() const noexcept { return directory_; }

    /// Writes `table` as the whole content of `file_name` (a plain name inside the
    /// directory). The file is replaced atomically: when the write fails, the old file is
    /// left whole, one line is logged, and false is given back; the app goes on.
    bool write_table(const nlohmann::json& table, std::string_view file_name) const;

    /// The table in `file_name`. A missing or unreadable file, text that is not JSON, and
    /// JSON that is neither an object nor an array all read as an empty object.
    [[nodiscard]] nlohmann::json read_table(std::string_view file_name) const;

private:
    std::filesystem::path directory_;
    std::function<void()> on_replaced_;
};

} // namespace guide::services
