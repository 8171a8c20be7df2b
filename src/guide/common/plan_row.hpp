#pragma once
// The 132-point row of a plan (a route or a personality's suggestion) in its list: the picture
// (falling back to "no_pic.png", which is written into the plan), the dark panel right of it,
// the translucent box over both, a stack of text lines in the box and the pressed highlight.
// The two plan lists differ only in the box's height and the lines they put in it.

#include "guide/content/row.hpp"
#include "platform/display/assets.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/table_view.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guide::common {

inline constexpr float kPlanRowHeight = 132;
inline constexpr float kPlanPictureWidth = 180;
inline constexpr float kPlanPictureHeight = 120;
inline constexpr platform::display::Color kPlanAccent{0.45f, 0.78f, 0.95f, 1};

/// Where a line of the box stands, measured from the line above it (the box's top for the
/// first line) or from the row's top.
struct LinePlace {
    enum class From {
        previous_bottom_to_top,    ///< the line's top `by` under the previous line's bottom
        previous_bottom_to_centre, ///< the line's centre `by` under the previous line's bottom
        row_top_to_centre,         ///< the line's centre `by` under the row's top
    };
    From from = From::previous_bottom_to_top;
    float by = 0;
};

struct PlanRowLine {
    std::string text;
    std::string font = "RobotoCondensed-Bold";
    float size = 15;
    platform::display::Color color{1, 1, 1, 1};
    /// How much narrower than the translucent box the line's box is (centred in it).
    float narrower = 12;
    /// A fixed height that cuts what does not fit; 0 fits the text.
    float height = 0;
    /// Wraps at the box's width when true; else one line, ending in "…" when cut to the box.
    bool wraps = true;
    LinePlace place;
    std::string name;
};

struct PlanRowLook {
    /// The row's width: the visible width.
    float width = 320;
    /// The pictures' folder and the plan's column that names the picture.
    std::string picture_dir;
    std::string picture_column = "file_name";
    /// The translucent box's height.
    float box_height = 70;
    std::vector<PlanRowLine> lines;
};

struct PlanRowParts {
    platform::display::ObjectPtr picture;
    std::vector<platform::display::TextPtr> lines;
    /// The pressed highlight, hidden.
    std::shared_ptr<platform::display::RectShape> tap_row;
};

/// Fills `row` (origin at its top-left corner) with the plan's row.
PlanRowParts draw_plan_row(platform::display::Assets& assets, platform::display::Group& row,
                           content::Row& plan, const PlanRowLook& look);

// A touch on a row is answered by `common::row_touched` (row_touch.hpp), as in every list.

} // namespace guide::common
