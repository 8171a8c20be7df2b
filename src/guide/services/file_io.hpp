#pragma once
// Whole-file reads and atomic whole-file replacement, reporting failures instead of throwing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace guide::services {

/// Why an atomic write failed: the step that failed and the system's error.
struct WriteFailure {
    std::string step;
    std::error_code error;
};

/// Writes `contents` to a temporary file beside `path`, flushes it to the storage, then
/// renames it over `path`. On failure `path` keeps its old content, the temporary file is
/// removed, and the failure is given back; nothing is thrown.
[[nodiscard]] std::optional<WriteFailure> write_file_atomically(const std::filesystem::path& path,
                                                                std::string_view contents);

/// The whole content of the regular file at `path`, or nothing when it cannot be opened
/// or read (missing, a directory, no permission, an I/O error).
[[nodiscard]] std::optional<std::string> read_whole_file(const std::filesystem::path& path);

} // namespace guide::services
