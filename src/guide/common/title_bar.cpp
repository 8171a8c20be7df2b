/*
 * Stacks the status strip and the bar downwards from the top of the visible area, centres the
 * title in the bar and hangs the icon on the title's left edge. The result carries the parts and
 * the lower edge for the screen to lay out its content.
 */
#include "guide/common/title_bar.hpp"

#include "guide/common/picture.hpp"
#include "platform/input/touch_dispatcher.hpp"

#include <algorithm>

namespace guide::common {

using platform::display::RectShape;
using platform::display::Text;

namespace {
constexpr float kIconSize = 19;
}

std::vector<platform::display::ObjectPtr> TitleBar::parts() const {
    // The first three are taken as set, which holds for a bar from build_title_bar; a default
    // TitleBar would give null pointers here.
    std::vector<platform::display::ObjectPtr> all{bar, status_strip, title};
    if (icon)
        all.push_back(icon);
    return all;
}

TitleBar build_title_bar(shell::App& app, platform::display::Group& view,
                         const TitleBarLook& look) {
    TitleBar built;
    const auto visible = app.stage().visible_area();
    // A negative height counts as 0, so the bar then begins right at the top of the visible area.
    const float status_height = std::max(app.stage().status_bar_height(), 0.0f);
    const float centre_x = visible.x + visible.width / 2;

    built.status_strip = RectShape::create(visible.width, status_height, look.strip_color);
    built.status_strip->name = look.name_prefix + "status_strip";
    built.status_strip->x = centre_x;
    built.status_strip->y = visible.y + status_height / 2;
    platform::input::ignore_events(*built.status_strip);
    view.insert(built.status_strip);

    const float centre_y = visible.y + status_height + shell::kTitleBarHeight / 2;
    built.bar = RectShape::create(visible.width, shell::kTitleBarHeight, look.bar_color);
    built.bar->name = look.name_prefix + "title_bar";
    built.bar->x = centre_x;
    built.bar->y = centre_y;
    platform::input::ignore_events(*built.bar);
    view.insert(built.bar);

    built.title = Text::create(app.assets(), {.text = look.title,
                                              .font = "RobotoCondensed-Bold",
                                              .size = 20,
                                              .align = platform::display::Align::center,
                                              .color = look.title_color});
    built.title->name = look.name_prefix + "title_text";
    built.title->semantics.role = platform::display::Role::heading;
    built.title->x = centre_x;
    built.title->y = centre_y;
    view.insert(built.title);

    if (!look.icon.empty()) {
        built.icon = picture_or_blank(app.assets(), look.icon, kIconSize, kIconSize);
        built.icon->name = look.name_prefix + "title_icon";
        // Needs the title already placed, since its left edge is read here. With that edge at 100
        // and a gap of 4, the icon's centre is at 86.5 and its right edge at 96; a longer title
        // moves the icon further left.
        built.icon->x = platform::display::xMin(*built.title) - look.icon_gap - kIconSize / 2;
        built.icon->y = centre_y;
        view.insert(built.icon);
    }
    built.bottom = visible.y + status_height + shell::kTitleBarHeight;
    return built;
}

} // namespace guide::common
