/*
 * Lays out a plan's detail screen from the top down and carries out the moves away from it. The
 * title bar, strip and buttons go into the view itself, while the picture, text boxes, heading and
 * POI rows go into the scroll area's content. Each part starts where the one before it ended, so
 * the order of drawing decides the positions. The widgets keep copies of the callbacks and test
 * each one before calling it. A row reports only its index, which open_plan_poi looks up again in
 * the list the rows were drawn from.
 */
#include "guide/common/plan_detail.hpp"

#include "guide/common/detail_handover.hpp"
#include "guide/common/photo.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/placed.hpp"
#include "guide/common/screen_names.hpp"
#include "guide/common/stored_text.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/input/touch_dispatcher.hpp"

namespace guide::common {

using platform::display::Color;
using platform::display::Group;
using platform::display::Rect;
using platform::display::RectShape;
using platform::display::Text;
using platform::display::TextOptions;
using platform::input::TouchPhase;

namespace {

constexpr float kStripHeight = 40;
constexpr float kMargin = 12;
constexpr float kPictureHeight = 198;
constexpr float kBoxGap = 3;
// Added once to the summed text heights, for the space above and below together. The gap between
// heading and body comes out of it too, since draw_box does not count that gap as text height.
constexpr float kBoxPadding = 24;
constexpr float kHeadingToBody = 6;
// Must leave room for the list heading, which stands in this gap with its bottom edge
// kHeadingAboveRows over the first row: 35 - 4 leaves 31 points for it.
constexpr float kRowsBelowText = 35;
constexpr float kHeadingAboveRows = 4;
constexpr float kEndSpace = 10;
constexpr float kIconSize = 18;
// From the visible left edge, which is the scrolled content's left edge too.
constexpr float kIconCentreX = 28;
constexpr double kHighlightMs = 300;

namespace palette {
constexpr Color strip{0.18f, 0.19f, 0.21f, 1};
constexpr Color page{0.08f, 0.08f, 0.09f, 1};
constexpr Color box{0.90f, 0.90f, 0.91f, 1};
constexpr Color ink{0.22f, 0.23f, 0.25f, 1};
constexpr Color name{0.45f, 0.46f, 0.48f, 1};
constexpr Color rule{0.82f, 0.83f, 0.84f, 1};
constexpr Color line_dark{0, 0, 0, 1};
constexpr Color line_light{0.27f, 0.27f, 0.29f, 1};
constexpr Color white{1, 1, 1, 1};
} // namespace palette

/// Draws one box from `top` (the bottom of what lies above it); returns the box's bottom.
float draw_box(platform::display::Assets& assets, Group& content, const PlanTextBox& box, float top,
               const Rect& picture, std::vector<std::shared_ptr<RectShape>>& boxes) {
    // In a visible area 320 points wide the picture is 296 wide, so the texts wrap at 296 - 24 =
    // 272.
    const float wrap = picture.width - 2 * kMargin;
    const float text_left = picture.x + kMargin;
    // The gap counts from the bottom of the part above, not from this box's own top, which lies
    // kBoxGap lower. With the default gap of 14 the first text starts 14 - 3 = 11 points inside
    // the box.
    float text_top = top + box.text_gap;
    float texts_height = 0;
    std::vector<platform::display::TextPtr> texts;
    if (!box.heading.empty()) {
        auto heading = text_at(assets, text_left, text_top,
                               {.text = box.heading,
                                .font = box.heading_font,
                                .size = box.heading_size,
                                .width = wrap,
                                .color = palette::ink});
        heading->name = box.name + "_heading";
        texts_height += heading->height();
        text_top += heading->height() + kHeadingToBody;
        texts.push_back(std::move(heading));
    }
    // An empty body is skipped only when there is a heading, so a box holds at least one text even
    // when both strings are empty.
    if (!box.body.empty() || box.heading.empty()) {
        auto body = text_at(assets, text_left, text_top,
                            {.text = box.body,
                             .font = "RobotoCondensed-Italic",
                             .size = 12,
                             .width = wrap,
                             .color = palette::ink});
        body->name = box.name + "_text";
        texts_height += body->height();
        texts.push_back(std::move(body));
    }
    const float box_top = top + kBoxGap;
    // The height is known only once the texts have been laid out, so the shape is made after them
    // but inserted first, to lie behind them. A lone body 45 points high gives a box of 45 + 24 =
    // 69.
    auto shape =
        rect_at(picture.x, box_top, picture.width, texts_height + kBoxPadding, palette::box);
    shape->name = box.name;
    content.insert(shape);
    for (auto& text : texts)
        content.insert(text);
    boxes.push_back(shape);
    // The caller passes this bottom in as the next box's `top`.
    return box_top + shape->height();
}

// Builds one row in layers: white band, icon, name, rule and, over them all, the hidden highlight.
// The band alone carries the touch and tap handlers; the highlight is only switched on and off by
// them.
PlanPoiRowParts draw_poi_row(shell::App& app, Group& content, const content::Poi& poi, float left,
                             float top, float width, float icon_centre_x,
                             const std::weak_ptr<platform::widgets::ScrollView>& scroll,
                             std::size_t index, const PlanDetailActions& actions) {
    auto& assets = app.assets();
    PlanPoiRowParts parts;
    const float middle = top + kPlanPoiRowHeight / 2;
    parts.band = rect_at(left, top, width, kPlanPoiRowHeight, palette::white);
    parts.band->name = "plan_poi_row";
    content.insert(parts.band);

    auto icon = picture_or_blank(assets, "assets/img/spots/ico-mapa.jpg", kIconSize, kIconSize);
    icon->name = "plan_poi_icon";
    icon->x = icon_centre_x;
    icon->y = middle;
    content.insert(icon);

    // A long name keeps to the row: the lines that fit, centred.
    parts.name = Text::create(assets, {.text = poi.name(),
                                       .font = "RobotoCondensed-Regular",
                                       .size = 13,
                                       .width = width - 35,
                                       .height = kPlanPoiRowHeight - 4,
                                       .color = palette::name});
    parts.name->name = "plan_poi_name";
    parts.name->anchor_x = 0;
    parts.name->anchor_y = 0;
    parts.name->x = icon_centre_x + kIconSize / 2 + 4;
    // The text's own box has a fixed height, so centring that box would not centre a short name.
    // The lines actually laid out are counted instead: with the middle at 325 and two lines of 16
    // points, the text starts at 325 - 16 = 309.
    parts.name->y =
        middle - parts.name->line_height() * static_cast<float>(parts.name->lines().size()) / 2;
    content.insert(parts.name);

    // The rule takes the last point inside the row, so rows can follow one another at exactly
    // kPlanPoiRowHeight without overlapping.
    auto rule = rect_at(left, top + kPlanPoiRowHeight - 1, width, 1, palette::rule);
    rule->name = "plan_poi_rule";
    content.insert(rule);

    parts.tap_row = rect_at(left, top, width, kPlanPoiRowHeight, {0, 0, 0, 0.2f});
    parts.tap_row->name = "plan_poi_tap_row";
    parts.tap_row->visible = false;
    content.insert(parts.tap_row);

    // The row keeps the finger until it moves past the tap slop; then the area scrolls and
    // the row hears a cancel, so a drag never opens the POI.
    const std::weak_ptr<RectShape> weak_band = parts.band;
    // Both handles are weak because the band owns this handler and itself sits in the scroll
    // area's content; strong ones would form cycles that keep the row and the area alive.
    parts.band->on_touch = [scroll, weak_band](const platform::input::TouchEvent& event) {
        // Focus is claimed once, at the start of the touch, while events of every phase are passed
        // on to the scroll area so that it can follow the finger.
        if (event.phase == TouchPhase::began)
            if (auto band = weak_band.lock())
                event.set_focus(band);
        if (auto view = scroll.lock())
            view->take_touch(event);
        return true;
    };
    // Captures the index and copies of the callbacks rather than references, since the handler
    // outlives this call and the `actions` it was given.
    parts.band->on_tap = [weak = std::weak_ptr<RectShape>(parts.tap_row), index,
                          open = actions.open_poi,
                          later = actions.later](const platform::input::TapEvent&) {
        if (auto highlight = weak.lock()) {
            highlight->visible = true;
            // Hiding is arranged before the POI is opened, and `later` is the only thing that
            // hides the highlight again.
            if (later)
                later(kHighlightMs, [weak] {
                    // The row may be gone by the time the delay has run, so the highlight is
                    // looked up afresh.
                    if (auto shown = weak.lock())
                        shown->visible = false;
                });
        }
        if (open)
            open(index);
        return true;
    };
    return parts;
}

} // namespace

PlanDetailFrame build_plan_detail(shell::App& app, Group& view, const PlanDetailLook& look,
                                  PlanDetailActions actions) {
    PlanDetailFrame frame;
    auto& assets = app.assets();
    const Rect area = app.stage().visible_area();
    // A negative status bar height counts as none, so it can't make the scroll area taller than
    // the space there is.
    const float status = std::max(app.stage().status_bar_height(), 0.0f);

    frame.title_bar = build_title_bar(app, view, look.title_bar);
    const float strip_top = frame.title_bar.bottom;
    const float middle = strip_top + kStripHeight / 2;

    auto strip = rect_at(area.x, strip_top, area.width, kStripHeight, palette::strip);
    strip->name = "title_strip";
    platform::input::ignore_events(*strip);
    view.insert(strip);
    // A dark line on the strip's top edge and a light one a point below it, both inserted after
    // the strip so that they show over it.
    for (const auto& [offset, colour] :
         {std::pair{0.0f, palette::line_dark}, std::pair{1.0f, palette::line_light}}) {
        auto line = rect_at(area.x, strip_top + offset, area.width, 1, colour);
        line->name = "title_line";
        view.insert(line);
    }

    frame.title = Text::create(assets, {.text = look.title,
                                        .font = "RobotoCondensed-Regular",
                                        .size = 14,
                                        .width = 200,
                                        .height = 20,
                                        .align = platform::display::Align::center,
                                        .color = palette::white});
    frame.title->name = "plan_strip_title";
    frame.title->x = area.x + area.width / 2;
    frame.title->y = middle;
    view.insert(frame.title);

    // Must be set before the button is made, because the release handler takes its own copy.
    // Changing frame.map_target afterwards does not change what the button hands over.
    frame.map_target = map::MapTarget::of_plan(content::rows_of<content::Poi>(look.pois));
    frame.map_button = platform::widgets::Button::create(
        app.runtime(),
        {.image = "assets/img/bt_mapa.png",
         .pressed_image = "assets/img/bt_mapa_press.png",
         .width = 28,
         .height = 28,
         .on_release = [open = actions.open_map, target = frame.map_target](const auto&) {
             if (open)
                 open(target);
         }});
    frame.map_button->name = "btn_map";
    frame.map_button->x = area.right() - 34;
    frame.map_button->y = middle;
    view.insert(frame.map_button);

    frame.back_button = platform::widgets::Button::create(
        app.runtime(), {.image = "assets/img/spots/seta_back.png",
                        .pressed_image = "assets/img/spots/seta_back_press.png",
                        .width = 31,
                        .height = 31,
                        .on_release = [back = actions.back](const auto&) {
                            if (back)
                                back();
                        }});
    frame.back_button->name = "btn_back";
    frame.back_button->x = area.x + 25;
    frame.back_button->y = middle;
    view.insert(frame.back_button);

    const float scroll_top = strip_top + kStripHeight;
    // The area ends at the bottom of the visible area as long as the title bar's bottom lies the
    // status bar height plus kTitleBarHeight below the visible top; a change to the bar's height
    // has to reach this sum too.
    const float scroll_height = area.height - status - shell::kTitleBarHeight - kStripHeight;
    // As wide as its content, the area moves sideways only to tell a right swipe.
    frame.scroll = platform::widgets::ScrollView::create(
        app.runtime(),
        {.width = area.width,
         .height = scroll_height,
         .scroll_width = area.width,
         .background = palette::page,
         .on_scroll = [swipe = actions.swipe_back](const platform::widgets::ScrollEvent& event) {
             if (swipe && event.phase == platform::widgets::ScrollPhase::limit_reached &&
                 event.direction == platform::widgets::ScrollDirection::right)
                 swipe();
         }});
    frame.scroll->name = "scroll_area";
    frame.scroll->x = area.x + area.width / 2;
    frame.scroll->y = scroll_top + scroll_height / 2;
    // Inserted at the first position, behind the bar, strip and buttons already in the view, so
    // that content scrolled upwards passes under them.
    view.insert(0, frame.scroll);

    auto& content = frame.scroll->content();
    // These are coordinates of the scrolled content, so neither area.x nor scroll_top is added. In
    // an area 320 points wide the picture is 296 x 198 and ends at 12 + 198 = 210.
    const Rect picture{kMargin, kMargin, area.width - 2 * kMargin, kPictureHeight};
    // The photo helper reads the file name from a row's column and may write its fallback name
    // back there. This throwaway row supplies the column and takes that write, leaving `look`
    // unchanged.
    content::Row file_holder({{"file", look.picture_file}});
    frame.picture = photo_or_fallback(assets, file_holder, "file", look.picture_dir, picture.width,
                                      picture.height);
    frame.picture->name = "plan_detail_picture";
    frame.picture->x = picture.x + picture.width / 2;
    frame.picture->y = picture.y + picture.height / 2;
    content.insert(frame.picture);

    // Carries the bottom edge from box to box. Without boxes it stays at the picture's bottom, so
    // the rows then start at 210 + 35 = 245.
    float text_end = picture.bottom();
    for (const auto& box : look.boxes)
        text_end = draw_box(assets, content, box, text_end, picture, frame.boxes);

    const float rows_top = text_end + kRowsBelowText;
    frame.list_heading = Text::create(assets, {.text = look.list_heading,
                                               .font = "RobotoCondensed-Bold",
                                               .size = 15,
                                               .width = picture.width - 12,
                                               .color = palette::white});
    frame.list_heading->name = "plan_list_heading";
    frame.list_heading->anchor_x = 0;
    // Anchored by its bottom edge, so a heading that wraps to more lines grows upwards and the
    // rows stay where they are.
    frame.list_heading->anchor_y = 1;
    frame.list_heading->x = picture.x + 6;
    frame.list_heading->y = rows_top - kHeadingAboveRows;
    content.insert(frame.list_heading);

    // Without POIs the area still scrolls to just below the heading.
    frame.scroll->set_scroll_height(rows_top + kEndSpace);
    const std::weak_ptr<platform::widgets::ScrollView> weak_scroll = frame.scroll;
    float top = rows_top;
    // The scroll height grows with each row. Three rows from 245 end at 395, which makes the
    // content 405 points high with the end space.
    for (std::size_t i = 0; i < look.pois.size(); ++i) {
        frame.poi_rows.push_back(draw_poi_row(app, content, look.pois[i], picture.x, top,
                                              picture.width, kIconCentreX, weak_scroll, i,
                                              actions));
        top += kPlanPoiRowHeight;
        frame.scroll->set_scroll_height(top + kEndSpace);
    }
    return frame;
}

// Erasing keeps the order of the remaining POIs but shifts their positions, so a row's index is
// valid only for this filtered list and not for the catalogue's own.
std::vector<content::Poi> plan_pois(const content::Catalogue& catalogue, std::int64_t plan_id) {
    auto pois = catalogue.pois_of_plan(plan_id);
    std::erase_if(pois, [](const content::Poi& poi) { return !poi.active(); });
    return pois;
}

void hold_top_bar_still(shell::App& app) {
    shell::hold_title_bar_still(app, app.top_bar_group);
}

void back_to_plan_list(shell::App& app, std::string_view list) {
    hold_top_bar_still(app);
    auto params = std::make_shared<shell::MoveParams>();
    // The bar travels with the move; PlanDetailScreen::on_did_show picks up the same field when it
    // arrives with a group.
    params->top_bar_group = app.top_bar_group;
    app.goToScreen(list, platform::scenes::Effect::slide_from_left, 200, std::move(params));
}

// An index past the end opens nothing, which covers an empty list as well. `pois` must be the list
// the rows were built from, in the same order, or a tap opens a different POI.
void open_plan_poi(shell::App& app, const PlanDetailFrame& frame,
                   const std::vector<content::Poi>& pois, std::size_t index) {
    if (index >= pois.size())
        return;
    auto params = std::make_shared<shell::MoveParams>();
    params->poi_info = pois[index].row();
    params->poi_categ = pois[index].category();
    open_detail(app, {.detail = screens::spots_detail,
                      .params = std::move(params),
                      .own_title_bar = frame.own_title_bar()});
}

} // namespace guide::common
