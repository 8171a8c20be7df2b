#pragma once
// The tourist guides section: the guides list with its language picker, and the guide detail.

#include "guide/guides/guide_data.hpp"
#include "guide/shell/app.hpp"

#include <memory>

namespace guide::guides {

/// The data the section shows; the app ships `guide_languages()` and `guides_list()`.
struct GuidesData {
    LanguageTable languages;
    GuideTable guides;
};

/// Registers the section's screens with the shipped guide data.
void register_guides(shell::App& app);
/// Registers them with other data (tests).
void register_guides(shell::App& app, std::shared_ptr<const GuidesData> data);

} // namespace guide::guides
