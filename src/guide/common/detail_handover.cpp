/*
 * Opens a detail in a fixed order: refusals first, then the title bar handover, then discarding
 * the old detail and starting the slide. Both refusals come before anything is moved, so a refused
 * call leaves the list's title bar where it was.
 */
#include "guide/common/detail_handover.hpp"

#include "guide/map/map_overlay.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/display/group.hpp"

namespace guide::common {

using platform::display::Group;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;

namespace {

constexpr double kDetailSlideMs = 200;

GroupPtr gather_top_bar_group(shell::App& app, const std::vector<ObjectPtr>& own_title_bar,
                              bool with_map_close) {
    auto group = Group::create();
    group->name = "top_bar_group";
    for (const auto& own : own_title_bar)
        if (own)
            group->insert(own);
    // The overlay is asked for only here, so a list without a map never reaches for it.
    if (with_map_close) {
        auto& overlay = map::map_overlay(app);
        for (const ObjectPtr& close :
             {ObjectPtr(overlay.close_map_overlay()), ObjectPtr(overlay.close_map_overlay_touch())})
            if (close)
                group->insert(close);
    }
    return group;
}

} // namespace

bool open_detail(shell::App& app, DetailHandover handover) {
    const std::string detail(handover.detail);
    // A second tap during the slide would open the detail twice over.
    if (app.runtime().scenes().moving())
        return false;
    if (!app.runtime().scenes().registered(detail)) {
        services::log("no screen " + detail + " to open; the list stays");
        return false;
    }
    // The caller's params object is used itself, not copied, so the group set below shows up in it
    // too; null gets a fresh one.
    auto params =
        handover.params ? std::move(handover.params) : std::make_shared<shell::MoveParams>();
    if (!handover.own_title_bar.empty()) {
        const GroupPtr previous = app.top_bar_group;
        auto group = gather_top_bar_group(app, handover.own_title_bar, handover.with_map_close);
        // Checked after the gathering, which may have taken the old group's last children. A group
        // that still holds some stays on the display.
        if (previous && previous->children().empty())
            previous->remove_self();
        shell::hold_title_bar_still(app, group);
        app.top_bar_group = group;
        params->top_bar_group = group;
    }
    // Must come before the move, or the detail left from an earlier POI could be shown again.
    app.discard(detail);
    app.goToScreen(detail, platform::scenes::Effect::slide_from_right, kDetailSlideMs,
                   std::move(params));
    return true;
}

} // namespace guide::common
