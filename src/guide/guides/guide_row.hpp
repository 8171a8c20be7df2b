#pragma once
// The 132-point row of a guide in the guides list: the photo, the dark panel, the translucent
// name box with the name on two lines, the languages line and the pressed highlight.

#include "guide/guides/guide_data.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

#include <memory>
#include <string_view>

namespace guide::guides {

inline constexpr float kGuideRowHeight = 132;

/// The guide's photo at `width` x `height`; the folder's "no_pic.png" when it can't be
/// loaded, or a transparent stand-in when even that is missing.
platform::display::ObjectPtr guide_photo(platform::display::Assets& assets, const Guide& guide,
                                         float width, float height);

struct GuideRowParts {
    platform::display::ObjectPtr photo;
    platform::display::TextPtr first_name_line;
    platform::display::TextPtr second_name_line;
    platform::display::TextPtr languages_line;
    /// The pressed highlight over the whole row, hidden.
    std::shared_ptr<platform::display::RectShape> tap_row;
};

/// Fills `row` (its origin the row's top-left corner) for `guide`, `width` being the row's
/// width and `lang` the interface language.
GuideRowParts draw_guide_row(platform::display::Assets& assets, platform::display::Group& row,
                             const Guide& guide, float width, const LanguageTable& languages,
                             std::string_view lang);

} // namespace guide::guides
