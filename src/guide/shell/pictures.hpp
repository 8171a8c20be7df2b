#pragma once
// Pictures of the shell, made with a log line when their file is missing so that a missing
// piece of art is noticed without stopping the app.

#include "platform/display/assets.hpp"
#include "platform/display/image.hpp"

#include <string>

namespace guide::shell {

/// The picture at `path` at `width` x `height` points, or null (logged) when it cannot be
/// loaded.
platform::display::ImagePtr picture_or_log(platform::display::Assets& assets,
                                           const std::string& path, float width, float height);

/// Logs when the picture at `path` cannot be loaded (for pictures a widget loads itself).
void warn_if_missing(platform::display::Assets& assets, const std::string& path);

} // namespace guide::shell
