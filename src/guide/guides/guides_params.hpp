#pragma once
// What the guides list hands the guide detail: the guide of the touched row and the languages
// table that names the guide's languages.

#include "guide/guides/guide_data.hpp"
#include "guide/shell/move_params.hpp"

#include <memory>

namespace guide::guides {

struct GuidesParams : shell::MoveParams {
    /// The guide of the touched row.
    Guide guide_info;
    /// The table that names the guide's languages.
    std::shared_ptr<const LanguageTable> languages;
};

} // namespace guide::guides
