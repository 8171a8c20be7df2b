#pragma once
// The guides list, "assets.scripts.guides.home": the tourist guides, narrowed to those who
// speak the language chosen in the drop-down picker under the filter bar; a row opens the
// guide's detail.

#include "guide/guides/register.hpp"
#include "guide/shell/screen.hpp"

#include <memory>

namespace guide::guides {

std::unique_ptr<shell::Screen> make_guides_home(shell::App& app,
                                                std::shared_ptr<const GuidesData> data);

} // namespace guide::guides
