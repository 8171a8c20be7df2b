/*
 * Stacks the title bar, the tab strip and the filter bar down from the top of the visible area,
 * each placed from the heights above it. Touches leave through the caller's callbacks, and no on
 * or off state of the toggles is kept here. The returned struct hands back the pieces that can
 * change after the layout, along with the lower edge of the stack.
 */
#include "guide/spots/spots_list_bars.hpp"

#include "guide/common/filter_bar.hpp"
#include "guide/common/picture.hpp"
#include "guide/common/title_bar.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/spots/subcategories.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/touch_catcher.hpp"

#include <algorithm>
#include <vector>

namespace guide::spots {

using platform::display::Color;
using platform::display::RectShape;
using platform::display::Text;
using platform::widgets::Button;

namespace {

constexpr Color kTabStripColor{0.15f, 0.15f, 0.16f, 1};
constexpr Color kFilterBarColor{0.2f, 0.2f, 0.21f, 1};

} // namespace

// The stem brings its own trailing underscore: "bt_curio_" with `on` true and "en" gives
// "assets/img/bt_curio_on_en.png".
std::string toggle_image(std::string_view stem, bool on, std::string_view lang) {
    return "assets/img/" + std::string(stem) + (on ? "on_" : "off_") + std::string(lang) + ".png";
}

std::shared_ptr<RectShape> touch_area(float width, float height, std::function<void()> on_tap) {
    return platform::widgets::touch_catcher(
        {.width = width, .height = height, .on_tap = std::move(on_tap)});
}

// `current` goes straight to the tab strip, so it must be a category the strip has a tab for.
// Positions are centres, except the label's x, which is its right end.
SpotsListBars lay_out_spots_list_bars(shell::App& app, platform::display::Group& view, int current,
                                      SpotsListBarActions actions) {
    SpotsListBars bars;
    const auto visible = app.stage().visible_area();
    const float status_height = app.stage().status_bar_height();
    auto& assets = app.assets();
    const float centre_x = visible.x + visible.width / 2;
    const float top = visible.y;

    const auto title_bar = common::build_title_bar(
        app, view, {.title = app.tr("Spots"), .icon = "assets/img/spots/ico_spots_topo.png"});
    bars.status_strip = title_bar.status_strip;
    bars.title_bar = title_bar.bar;
    bars.title_text = title_bar.title;
    bars.title_icon = title_bar.icon;
    const float title_centre_y = title_bar.bar->y;

    auto to_top = touch_area(100, kTitleBarHeight, actions.scroll_to_top);
    to_top->name = "title_touch";
    to_top->x = centre_x;
    to_top->y = title_centre_y;
    view.insert(to_top);

    // The strip numbers its tabs from 1 by their place in this list, so the names must be gathered
    // in category order; a skipped or swapped name would make a tab choose the wrong category.
    std::vector<std::string> names;
    for (int category = kFirstCategory; category <= kLastCategory; ++category)
        names.push_back(services::ucaseACC(app.tr(category_key(category))));
    const float tabs_top = top + status_height + kTitleBarHeight;
    auto tab_background = RectShape::create(visible.width, CategoryTabs::kHeight, kTabStripColor);
    tab_background->x = centre_x;
    tab_background->y = tabs_top + CategoryTabs::kHeight / 2;
    view.insert(tab_background);
    // Held by pointer because the strip cannot be copied and its callbacks capture its address,
    // which must stay the same when the struct is returned.
    bars.tabs = std::make_unique<CategoryTabs>(app.runtime(), view, visible.x, visible.width,
                                               tabs_top, names, current, actions.choose_category);
    bars.filter_bottom = tabs_top + CategoryTabs::kHeight + kFilterBarHeight;
    const float bar_top = bars.filter_bottom - kFilterBarHeight;
    const float bar_centre_y = bar_top + kFilterBarHeight / 2;
    const float left = visible.x;
    const float right = visible.x + visible.width;

    auto bar = RectShape::create(visible.width, kFilterBarHeight, kFilterBarColor);
    bar->name = "filter_bar";
    bar->x = left + visible.width / 2;
    bar->y = bar_centre_y;
    platform::input::ignore_events(*bar);
    view.insert(bar);

    // Both toggles start with the off picture, so one that begins switched on needs its picture
    // changed after the layout.
    bars.curiosities_toggle = Button::create(
        app.runtime(),
        {.image = toggle_image("bt_curio_", false, app.app_lang()), .width = 85, .height = 29});
    bars.curiosities_toggle->name = "curiosities_toggle";
    bars.curiosities_toggle->x = left + 47.5f;
    bars.curiosities_toggle->y = bar_centre_y;
    // The callback is copied into the closure because `actions` is gone once this function
    // returns; an empty callback makes the tap do nothing.
    bars.curiosities_toggle->on_release =
        [tap = actions.curiosities](const platform::widgets::ButtonEvent&) {
            if (tap)
                tap();
        };
    view.insert(bars.curiosities_toggle);

    bars.nearby_toggle = Button::create(
        app.runtime(),
        {.image = toggle_image("bt_nearby_", false, app.app_lang()), .width = 85, .height = 29});
    bars.nearby_toggle->name = "nearby_toggle";
    // The first button spans left + 5 to left + 90. Adding 47.5 to its right edge keeps the same 5
    // point gap, so this one spans left + 95 to left + 180.
    bars.nearby_toggle->x = platform::display::xMax(*bars.curiosities_toggle) + 47.5f;
    bars.nearby_toggle->y = bar_centre_y;
    bars.nearby_toggle->on_release = [tap = actions.nearby](const platform::widgets::ButtonEvent&) {
        if (tap)
            tap();
    };
    view.insert(bars.nearby_toggle);

    auto label = Text::create(assets, {.text = services::ucaseACC(app.tr("Filter")),
                                       .font = "RobotoCondensed-Regular",
                                       .size = 14});
    label->name = "filter_label";
    label->anchor_x = 1;
    label->x = right - 15;
    label->y = bar_centre_y;
    view.insert(label);
    // Measured, since the translated word sets the width. With `right` at 320 and a label 40 wide,
    // the label runs from 265 to 305, the magnifier is centred at 256 and the arrow at 285.
    const float label_left = platform::display::xMin(*label);
    const float label_centre_x = label_left + label->width() / 2;

    auto magnifier = common::picture_or_blank(assets, "assets/img/spots/ico_lupa.png", 16, 16);
    magnifier->name = "filter_magnifier";
    magnifier->x = label_left - 9;
    magnifier->y = bar_centre_y;
    view.insert(magnifier);

    bars.filter_arrow = common::picture_or_blank(assets, "assets/img/spots/setinha.png", 11, 8);
    bars.filter_arrow->name = "filter_arrow";
    bars.filter_arrow->x = label_centre_x;
    bars.filter_arrow->y = bars.filter_bottom - 5;
    bars.filter_arrow->rotation = 180;
    view.insert(bars.filter_arrow);

    // Between the label and the screen's edge, level with the letters' tops.
    bars.filter_mark = common::make_filter_mark(view, (platform::display::xMax(*label) + right) / 2,
                                                bar_centre_y - 5);

    // Reaches 10 points past the label on either side and fills the bar's height, so it also takes
    // in the arrow.
    auto area = touch_area(label->width() + 20, kFilterBarHeight, actions.filter);
    area->name = "filter_touch";
    area->x = label_centre_x;
    area->y = bar_centre_y;
    view.insert(area);
    return bars;
}

} // namespace guide::spots
