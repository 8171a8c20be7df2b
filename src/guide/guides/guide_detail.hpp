#pragma once
// The guide detail, "assets.scripts.guides.guide_detail": one guide's photo, professional
// title, languages, e-mail address and telephone number, and the disclaimer. The e-mail and
// telephone blocks ask for confirmation and then hand a "mailto:" or "tel:" URL to the system.

#include "guide/shell/screen.hpp"

#include <memory>

namespace guide::guides {

std::unique_ptr<shell::Screen> make_guide_detail(shell::App& app);

} // namespace guide::guides
