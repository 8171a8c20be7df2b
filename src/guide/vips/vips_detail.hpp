#pragma once
// The personality detail, "assets.scripts.vips.vips_detail": the personality's picture and
// introduction, the personality's own text, and the suggested POIs in the plan's order, each
// opening the spot detail; the map button shows them all.

#include "guide/shell/app.hpp"

namespace guide::vips {

void register_vips_detail(shell::App& app);

} // namespace guide::vips
