#pragma once
// The personalities section: the local personalities' suggestions and their detail.

#include "guide/shell/app.hpp"

namespace guide::vips {

/// Registers the section's screens with the app.
void register_vips(shell::App& app);

} // namespace guide::vips
