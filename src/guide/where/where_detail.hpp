#pragma once
// The route detail, "assets.scripts.where.where_detail": the route's picture, title and
// introduction, its own suggestions when it has any, and its POIs in route order, each opening
// the spot detail; the map button shows them all.

#include "guide/shell/app.hpp"

namespace guide::where {

void register_where_detail(shell::App& app);

} // namespace guide::where
