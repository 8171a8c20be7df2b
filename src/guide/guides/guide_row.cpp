/*
 * Draws one row of the guides list and supplies the guide photo that the detail page uses too. The
 * row is built from left to right and then from top to bottom: photo, panel, two name lines and
 * the languages, each line placed from the measured bottom of the one above. The translucent box
 * comes after the texts, because their height decides its own, and is then slipped in behind them.
 */
#include "guide/guides/guide_row.hpp"

#include "guide/common/photo.hpp"
#include "guide/guides/guides_model.hpp"
#include "guide/services/text_fold.hpp"

namespace guide::guides {

using platform::display::Color;
using platform::display::RectShape;
using platform::display::Text;

namespace {

constexpr float kMargin = 12;
constexpr float kPhotoWidth = 180;
constexpr float kPhotoHeight = 120;
// How far the name box reaches left over the photo.
constexpr float kBoxOverlap = 40;
constexpr float kBoxInset = 5;
constexpr float kBoxHeight = 90;
constexpr float kFirstLineCentre = 27;
// Measured from the first line's bottom edge to the second line's centre, as the name lines keep
// their vertical anchor.
constexpr float kSecondLineGap = 6;
constexpr float kLanguagesGap = 5;
constexpr std::size_t kLanguagesLines = 2;

constexpr Color kPanelColor{0.13f, 0.13f, 0.14f, 1};
constexpr Color kNameBoxColor{0.05f, 0.05f, 0.06f, 0.62f};
constexpr Color kLanguagesColor{0.45f, 0.74f, 0.96f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Only the horizontal anchor changes: x is the line's left edge, while y stays its centre unless
// the caller changes that too.
platform::display::TextPtr line_at(platform::display::Assets& assets, std::string text, float size,
                                   float width, Color color, std::size_t max_lines = 1) {
    auto line = Text::create(assets, {.text = std::move(text),
                                      .font = "RobotoCondensed-Regular",
                                      .size = size,
                                      .width = width,
                                      .max_lines = max_lines,
                                      .align = platform::display::Align::left,
                                      .color = color});
    line->anchor_x = 0;
    return line;
}

} // namespace

// Passes on just the display object of the result. The caller places it, here and on the detail
// page, by its centre.
platform::display::ObjectPtr guide_photo(platform::display::Assets& assets, const Guide& guide,
                                         float width, float height) {
    return common::picture_or_no_pic(assets, kGuidePhotoFolder, guide.photo, width, height).object;
}

GuideRowParts draw_guide_row(platform::display::Assets& assets, platform::display::Group& row,
                             const Guide& guide, float width, const LanguageTable& languages,
                             std::string_view lang) {
    GuideRowParts parts;
    // (132 - 120) / 2 = 6 points stay free above and below the photo.
    const float photo_top = (kGuideRowHeight - kPhotoHeight) / 2;
    const float photo_right = kMargin + kPhotoWidth;

    parts.photo = guide_photo(assets, guide, kPhotoWidth, kPhotoHeight);
    parts.photo->name = "guide_photo";
    parts.photo->x = kMargin + kPhotoWidth / 2;
    parts.photo->y = kGuideRowHeight / 2;
    row.insert(parts.photo);

    // The panel fills the row from the photo to the right margin: at a width of 320 it is 320 - 24
    // - 180 = 116 wide. A row of 204 points or less would leave it no width.
    const float panel_width = width - 2 * kMargin - kPhotoWidth;
    auto panel = RectShape::create(panel_width, kPhotoHeight, kPanelColor);
    panel->name = "guide_panel";
    panel->x = photo_right + panel_width / 2;
    panel->y = kGuideRowHeight / 2;
    row.insert(panel);

    // At a width of 320 the box starts at 192 - 40 = 152 and ends 5 points short of the panel's
    // right edge at 308, so it is 151 wide.
    const float box_left = photo_right - kBoxOverlap;
    const float box_width = photo_right + panel_width - kBoxInset - box_left;

    const auto name = name_lines(services::ucaseACC(guide.name));
    parts.first_name_line = line_at(assets, name.first, 20, box_width - 6, kWhite);
    parts.first_name_line->name = "guide_name_1";
    parts.first_name_line->x = box_left + 3;
    parts.first_name_line->y = kFirstLineCentre;
    row.insert(parts.first_name_line);

    parts.second_name_line = line_at(assets, name.second, 20, box_width - 6, kWhite);
    parts.second_name_line->name = "guide_name_2";
    parts.second_name_line->x = box_left + 3;
    parts.second_name_line->y = platform::display::yMax(*parts.first_name_line) + kSecondLineGap;
    row.insert(parts.second_name_line);

    // The name lines have their places; the languages wrap to a second line rather than
    // leave a language out, and the box grows down over the panel to hold it.
    parts.languages_line = line_at(assets, languages_line(guide.languages, languages, lang), 12,
                                   box_width - 10, kLanguagesColor, kLanguagesLines);
    parts.languages_line->name = "guide_languages";
    // Anchored by its top, unlike the names, so a second line of languages extends downwards and
    // not up into the name.
    parts.languages_line->anchor_y = 0;
    parts.languages_line->x = box_left + 5;
    parts.languages_line->y = platform::display::yMax(*parts.second_name_line) + kLanguagesGap;
    row.insert(parts.languages_line);
    const float box_top = photo_top + kBoxInset;
    // At least 90 high, more if the languages need it, but never past 5 points above the panel's
    // end. With box_top at 11, languages ending at 95 give 101, at 105 give 108, and at 130 the
    // cap of 121.
    const float box_bottom =
        std::min(std::max(box_top + kBoxHeight, platform::display::yMax(*parts.languages_line) + 3),
                 photo_top + kPhotoHeight - kBoxInset);
    auto box = RectShape::create(box_width, box_bottom - box_top, kNameBoxColor);
    box->name = "guide_name_box";
    box->x = box_left + box_width / 2;
    box->y = (box_top + box_bottom) / 2;
    // Inserting at the first name line's index puts the box in front of the photo and panel but
    // behind all three texts.
    row.insert(row.index_of(*parts.first_name_line), box);

    // Inserted last so that it covers the whole row. It starts hidden, and the caller gets it in
    // the returned parts to show on a touch.
    parts.tap_row = RectShape::create(width, kGuideRowHeight, {1, 1, 1, 0.2f});
    parts.tap_row->name = "tap_row";
    parts.tap_row->x = width / 2;
    parts.tap_row->y = kGuideRowHeight / 2;
    parts.tap_row->visible = false;
    row.insert(parts.tap_row);
    return parts;
}

} // namespace guide::guides
