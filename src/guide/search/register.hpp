#pragma once
// The search section: the search screen. Its spot detail is the spots section's search
// variant, registered with the other spot details.

#include "guide/shell/app.hpp"

namespace guide::search {

/// Registers the section's screens with the app.
void register_search(shell::App& app);

} // namespace guide::search
