/*
 * Works out a plan's list row from the fixed picture size and the given width, then inserts the
 * parts from back to front, so that the box covers picture and panel and the highlight covers
 * everything. The text lines are stacked along a running bottom edge, which each line moves on
 * once its height is known.
 */
#include "guide/common/plan_row.hpp"

#include "guide/common/photo.hpp"

namespace guide::common {

using platform::display::Color;
using platform::display::RectShape;
using platform::display::Text;

namespace {

constexpr float kMargin = 12;
constexpr float kBoxOverlap = 40;
constexpr float kBoxInset = 5;
const Color kPanelColor{0.13f, 0.13f, 0.14f, 1};
const Color kBoxColor{0.05f, 0.05f, 0.06f, 0.62f};

} // namespace

PlanRowParts draw_plan_row(platform::display::Assets& assets, platform::display::Group& row,
                           content::Row& plan, const PlanRowLook& look) {
    PlanRowParts parts;
    const float picture_top = (kPlanRowHeight - kPlanPictureHeight) / 2;
    const float picture_right = kMargin + kPlanPictureWidth;

    parts.picture = photo_or_fallback(assets, plan, look.picture_column, look.picture_dir,
                                      kPlanPictureWidth, kPlanPictureHeight);
    parts.picture->name = "plan_picture";
    parts.picture->x = kMargin + kPlanPictureWidth / 2;
    parts.picture->y = kPlanRowHeight / 2;
    row.insert(parts.picture);

    // The panel takes what the picture and both margins leave: in a row 320 points wide, 320 - 24
    // - 180 = 116, from 192 to 308.
    const float panel_width = look.width - 2 * kMargin - kPlanPictureWidth;
    auto panel = RectShape::create(panel_width, kPlanPictureHeight, kPanelColor);
    panel->name = "plan_panel";
    panel->x = picture_right + panel_width / 2;
    panel->y = kPlanRowHeight / 2;
    row.insert(panel);

    // The box reaches back over the picture. In the same row it runs from 192 - 40 = 152 to 308 -
    // 5 = 303, so it is 151 wide.
    const float box_left = picture_right - kBoxOverlap;
    const float box_width = picture_right + panel_width - kBoxInset - box_left;
    const float box_top = picture_top + kBoxInset;
    auto box = RectShape::create(box_width, look.box_height, kBoxColor);
    box->name = "plan_box";
    box->x = box_left + box_width / 2;
    box->y = box_top + look.box_height / 2;
    row.insert(box);

    float previous_bottom = box_top;
    for (const auto& line : look.lines) {
        const float width = box_width - line.narrower;
        auto text = Text::create(assets, {.text = line.text,
                                          .font = line.font,
                                          .size = line.size,
                                          .width = width,
                                          .height = line.height,
                                          .max_lines = line.wraps ? 0U : 1U,
                                          .color = line.color});
        text->name = line.name;
        // Only the horizontal anchor moves to the edge; y still means the line's centre, which is
        // why half the height is needed below.
        text->anchor_x = 0;
        text->x = box_left + line.narrower / 2;
        const float half = text->height() / 2;
        switch (line.place.from) {
        case LinePlace::From::previous_bottom_to_top:
            text->y = previous_bottom + line.place.by + half;
            break;
        case LinePlace::From::previous_bottom_to_centre:
            text->y = previous_bottom + line.place.by;
            break;
        case LinePlace::From::row_top_to_centre:
            text->y = line.place.by;
            break;
        }
        // Updated in all three cases, so a line placed from the row's top also becomes the
        // reference for the next one.
        previous_bottom = text->y + half;
        row.insert(text);
        parts.lines.push_back(std::move(text));
    }

    parts.tap_row = RectShape::create(look.width, kPlanRowHeight, {1, 1, 1, 0.2f});
    parts.tap_row->name = "tap_row";
    parts.tap_row->x = look.width / 2;
    parts.tap_row->y = kPlanRowHeight / 2;
    parts.tap_row->visible = false;
    row.insert(parts.tap_row);
    return parts;
}

} // namespace guide::common
