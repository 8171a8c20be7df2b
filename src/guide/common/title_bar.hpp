#pragma once
// A screen's own title bar: the strip under the phone's status bar, the bar itself, the
// title in the middle and the section's icon just left of it. The shared home and search
// buttons (the shell's top bar) are laid over it by the screens that show them.

#include "guide/shell/app.hpp"
#include "guide/shell/layout.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

#include <string>
#include <vector>

namespace guide::common {

inline constexpr platform::display::Color kStatusStripColor{0.06f, 0.06f, 0.07f, 1};
inline constexpr platform::display::Color kTitleBarColor{0.1f, 0.1f, 0.11f, 1};

struct TitleBarLook {
    std::string title;
    /// The section's icon; none when empty.
    std::string icon;
    platform::display::Color strip_color = kStatusStripColor;
    platform::display::Color bar_color = kTitleBarColor;
    platform::display::Color title_color{1, 1, 1, 1};
    /// From the icon's right edge to the title's left edge: a little air, so that the icon
    /// never touches the title's first letter.
    float icon_gap = 4;
    /// Put before the parts' names ("status_strip", "title_bar", "title_text", "title_icon").
    std::string name_prefix;
};

struct TitleBar {
    std::shared_ptr<platform::display::RectShape> status_strip;
    std::shared_ptr<platform::display::RectShape> bar;
    std::shared_ptr<platform::display::Text> title;
    /// The icon, or a transparent stand-in when its picture is missing; null without one.
    platform::display::ObjectPtr icon;
    /// The bar's lower edge, where the screen's content begins.
    float bottom = 0;

    /// The parts that stay still while a list and its detail slide, bottom to top.
    [[nodiscard]] std::vector<platform::display::ObjectPtr> parts() const;
};

/// Lays the title bar out at the top of the visible area, in `view`.
TitleBar build_title_bar(shell::App& app, platform::display::Group& view, const TitleBarLook& look);

} // namespace guide::common
