#pragma once
// The routes list, "assets.scripts.where.home": the active routes in title order, narrowed by
// the route-type picker under the filter bar, with the banner strip of list 8; a row opens
// the route detail.

#include "guide/shell/app.hpp"

namespace guide::where {

/// The banner list of the routes list.
inline constexpr int kRoutesBannerList = 8;

void register_where_home(shell::App& app);

} // namespace guide::where
