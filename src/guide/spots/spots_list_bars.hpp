#pragma once
// The fixed bars at the top of the spots list: the status strip, the title bar with its
// tap-to-top area, the category tabs and the filter bar with the two toggles and the "Filter"
// label.

#include "guide/shell/app.hpp"
#include "guide/shell/layout.hpp"
#include "guide/spots/spots_list_tabs.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/button.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace guide::spots {

inline constexpr float kTitleBarHeight = shell::kTitleBarHeight;
inline constexpr float kFilterBarHeight = 38;

/// What the bars do when touched.
struct SpotsListBarActions {
    /// The tap on the title: the list back to its top.
    std::function<void()> scroll_to_top;
    /// A tab other than the current one, once the strip has shown it.
    std::function<void(int category)> choose_category;
    std::function<void()> curiosities;
    std::function<void()> nearby;
    /// The tap on the "Filter" label (`change_sub_categ`).
    std::function<void()> filter;
};

struct SpotsListBars {
    std::shared_ptr<platform::display::RectShape> status_strip;
    std::shared_ptr<platform::display::RectShape> title_bar;
    std::shared_ptr<platform::display::Text> title_text;
    platform::display::ObjectPtr title_icon;
    std::unique_ptr<CategoryTabs> tabs;
    std::shared_ptr<platform::widgets::Button> curiosities_toggle;
    std::shared_ptr<platform::widgets::Button> nearby_toggle;
    /// Beside the "Filter" label, shown while the list leaves some subcategories out.
    platform::display::ObjectPtr filter_mark;
    /// The small arrow under the label, turned 180 degrees while the panel is closed.
    platform::display::ObjectPtr filter_arrow;
    /// The filter bar's bottom edge, where the panel and the list begin.
    float filter_bottom = 0;
};

/// A toggle's picture: "assets/img/" + stem + "on_" or "off_" + the language + ".png".
[[nodiscard]] std::string toggle_image(std::string_view stem, bool on, std::string_view lang);

/// Lays the bars out in `view` from the top of the visible area down, `category` being the
/// current tab.
SpotsListBars lay_out_spots_list_bars(shell::App& app, platform::display::Group& view, int category,
                                      SpotsListBarActions actions);

/// An invisible area that catches touches and taps, swallows them, and runs `on_tap` on a tap.
std::shared_ptr<platform::display::RectShape> touch_area(float width, float height,
                                                         std::function<void()> on_tap = {});

} // namespace guide::spots
