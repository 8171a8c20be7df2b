#pragma once
// The contract that the built content database must keep for the screens to behave: checks
// that report each breach as one precise line.

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace content_tools {

struct CheckReport {
    /// Breaches that make the content unusable as shipped.
    std::vector<std::string> errors;
    /// Picture problems found while the picture check is only advisory.
    std::vector<std::string> warnings;
};

struct CheckOptions {
    /// The built image tree (assets/img); no picture check when absent.
    std::optional<std::filesystem::path> image_root;
    /// Missing pictures are errors (the art build exists) rather than warnings.
    bool pictures_required = false;
};

/// Picture names that deliberately name no picture, to show the "no_pic.png" fallback.
inline constexpr std::string_view deliberately_missing_prefix = "missing_";

/// Runs every check over an open content database.
CheckReport check_content(sqlite3* connection, const CheckOptions& options);

} // namespace content_tools
