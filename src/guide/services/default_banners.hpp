#pragma once
// The list of default banners, for spots that have no banner of their own.

#include "guide/services/documents.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace guide::services {

/// The file the default banner list lives in.
inline constexpr std::string_view kDefaultBannersFileName = "banners_default";

/// Start-up step for `banners_default`: writes an empty list to its file and reads it
/// back, so the list is empty for the whole run whatever the file held before. Gives the
/// image file names read (relative to "assets/img/banners/default/"); when the empty list
/// cannot be written, the list is still empty rather than the stale file's.
[[nodiscard]] std::vector<std::string> reset_default_banners(const Documents& documents);

} // namespace guide::services
