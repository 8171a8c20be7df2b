/*
 * Takes a test harness from the home screen to the other screens by taps, typing and key presses,
 * then lists what a visitor could see there. A walk begins by looking up a name on the home
 * screen, so it has to start with the harness on that screen, and its steps wait for the harness
 * to settle before the next lookup. The seeing part goes through the stage tree once in drawing
 * order, noting candidates and whatever covers them, and only then judges each candidate. The text
 * search is the same pass with a narrower filter.
 */
#pragma once
// Every screen in its main state, reached from the first screen as a visitor would, for the
// tests that read what the screens mean.

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "support/harness.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace access_tests {

// A screen's label together with the steps that lead to it. The steps act on whichever harness is
// passed in, so one table serves many harnesses.
struct ScreenWalk {
    std::string name;
    std::function<void(testing_support::Harness&)> walk;
};

// Needed after each input: the next step looks for names on the screen that the input leads to,
// not on the one it leaves.
inline void settle(testing_support::Harness& h) {
    h.advance(1500);
}

// A name that is not found throws with the name and the current screen, so a walk stops at the
// step that broke rather than tapping on and ending somewhere else.
inline void tap_named(testing_support::Harness& h, const std::string& name) {
    const auto object = h.find(name);
    if (!object)
        throw std::runtime_error("nothing named " + name + " on " + h.current().value_or("?"));
    h.tap(*object);
    settle(h);
}

// A list's first row, tapped where its name box lies.
inline void tap_first_row(testing_support::Harness& h) {
    // A position, not a name, so a layout that moves the first row has to change these numbers
    // too.
    h.tap(160, 200);
    settle(h);
}

// The table is built on the first call and the same one is returned by reference afterwards. The
// functions capture nothing, so no walk leaves state behind for the next.
inline const std::vector<ScreenWalk>& screen_walks() {
    using testing_support::Harness;
    static const std::vector<ScreenWalk> walks{
        {"home", [](Harness&) {}},
        {"spot categories", [](Harness& h) { tap_named(h, "tile_spots"); }},
        {"spots list",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
         }},
        {"spot detail",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_first_row(h);
         }},
        {"side menu",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             h.key(platform::input::Key::menu);
             // A key press does not go through tap_named, so the walk has to settle by itself.
             settle(h);
         }},
        {"map",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_first_row(h);
             tap_named(h, "btn_map");
         }},
        {"favourites", [](Harness& h) { tap_named(h, "btn_fav_home"); }},
        {"search, empty",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_named(h, "search_touch_handler");
         }},
        {"search",
         [](Harness& h) {
             tap_named(h, "tile_spots");
             tap_named(h, "spots_cat4");
             tap_named(h, "search_touch_handler");
             // The tap on the search field has to come first, so that there is a field to take the
             // typing.
             h.driver().type("vi");
             settle(h);
         }},
        {"routes", [](Harness& h) { tap_named(h, "tile_where"); }},
        {"route detail",
         [](Harness& h) {
             tap_named(h, "tile_where");
             tap_first_row(h);
         }},
        {"personalities", [](Harness& h) { tap_named(h, "tile_vips"); }},
        {"personality detail",
         [](Harness& h) {
             tap_named(h, "tile_vips");
             tap_first_row(h);
         }},
        {"guides", [](Harness& h) { tap_named(h, "tile_guides"); }},
        {"guide detail",
         [](Harness& h) {
             tap_named(h, "tile_guides");
             tap_first_row(h);
         }},
        {"call alert",
         [](Harness& h) {
             tap_named(h, "tile_guides");
             tap_first_row(h);
             // The guide's phone number, as the description names it.
             for (const auto& node : h.runtime().description().nodes) {
                 // Only a control will do, since a plain text with a plus sign in it would not
                 // react to the tap.
                 if (node.control() && node.name.find('+') != std::string::npos) {
                     h.tap(node.centre().x, node.centre().y);
                     // One tap is enough; a second could land on the alert that the first one
                     // opened.
                     break;
                 }
             }
             settle(h);
         }},
    };
    return walks;
}

// The result is in world coordinates, the same space as the visible area and the bounds of the
// covers, so they can be compared directly.
inline platform::display::Point centre_of(const platform::display::DisplayObject& object) {
    const auto b = object.world_bounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

/// The objects `accept` takes that a visitor sees: shown through every group above them, their
/// centre in the visible area and inside every clip above, and not under an opaque object drawn
/// later.
inline std::vector<std::shared_ptr<platform::display::DisplayObject>>
shown_objects(testing_support::Harness& h,
              const std::function<bool(const platform::display::DisplayObject&)>& accept) {
    using platform::display::DisplayObject;
    using platform::display::Group;
    // An area that hides what was drawn before it. The order is the object's number in the walk
    // below, so a larger one means drawn later.
    struct Cover {
        platform::display::Rect bounds;
        std::size_t order;
    };
    std::vector<std::pair<std::shared_ptr<DisplayObject>, std::size_t>> found;
    // Gathered in full before any object is judged, because what covers an object comes after it
    // in the walk.
    std::vector<Cover> covers;
    std::size_t order = 0;
    const auto visible = h.runtime().stage().visible_area();
    // Parents are numbered before their children, and children in list order. It is a
    // std::function because a lambda held in auto could not call itself by name.
    const std::function<void(const std::shared_ptr<DisplayObject>&)> walk =
        [&](const std::shared_ptr<DisplayObject>& object) {
            // Returning here skips the children as well, which is how a hidden or fully
            // transparent group hides all it holds. Such objects also never become covers.
            if (!object->visible || object->alpha <= 0)
                return;
            ++order;
            // An alert covers the whole screen: what lies behind it cannot be used.
            if (object->semantics.opaque ||
                object->semantics.role == platform::display::Role::alert)
                covers.push_back(
                    {object->semantics.opaque ? object->world_bounds() : visible, order});
            if (accept(*object))
                found.emplace_back(object, order);
            if (const auto group = std::dynamic_pointer_cast<Group>(object))
                for (const auto& child : group->children())
                    walk(child);
        };
    walk(h.runtime().stage().root_ptr());
    std::vector<std::shared_ptr<DisplayObject>> shown;
    for (const auto& [text, drawn] : found) {
        const auto at = centre_of(*text);
        if (!visible.contains(at))
            continue;
        bool clipped = false;
        // A clip is given in its group's own coordinates, so the world point goes through the
        // inverse transform first. The loop starts at the parent: an object's own clip is not
        // looked at.
        for (const Group* g = text->parent(); g != nullptr && !clipped; g = g->parent())
            clipped = g->clip && !g->clip->contains(g->world_transform().inverse().apply(at));
        // Only a strictly later cover counts, so an opaque object does not hide itself, nor a
        // panel the children drawn on it. For example, a text numbered 5 is hidden by a panel
        // numbered 7 over its centre, but not by a background numbered 2.
        const bool under = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.order > drawn && c.bounds.contains(at);
        });
        if (!clipped && !under)
            shown.push_back(text);
    }
    return shown;
}

/// The texts a visitor sees (see shown_objects), not blank.
inline std::vector<std::shared_ptr<platform::display::Text>>
shown_texts(testing_support::Harness& h) {
    std::vector<std::shared_ptr<platform::display::Text>> texts;
    // The filter lets only Text objects through, which is what makes the static cast below valid.
    for (const auto& object : shown_objects(h, [](const platform::display::DisplayObject& o) {
             const auto* text = dynamic_cast<const platform::display::Text*>(&o);
             return text && text->text().find_first_not_of(" \n") != std::string::npos;
         }))
        texts.push_back(std::static_pointer_cast<platform::display::Text>(object));
    return texts;
}

} // namespace access_tests
