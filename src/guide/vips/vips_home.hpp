#pragma once
// The personalities list, "assets.scripts.vips.home": the local personalities' suggestions in
// title order, each with the personality's picture, name and the start of the introduction,
// and the banner strip of list 9; a row opens the personality's detail.

#include "guide/shell/app.hpp"

namespace guide::vips {

/// The plan type of the personalities' suggestions and the banner list of their list.
inline constexpr int kVipPlanType = 1;
inline constexpr int kVipsBannerList = 9;

void register_vips_home(shell::App& app);

} // namespace guide::vips
