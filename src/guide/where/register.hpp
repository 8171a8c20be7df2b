#pragma once
// The routes section: the routes list with its route-type picker and the route detail.

#include "guide/shell/app.hpp"

namespace guide::where {

/// Registers the section's screens with the app.
void register_where(shell::App& app);

} // namespace guide::where
