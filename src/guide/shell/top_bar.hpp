#pragma once
// The title bar's shared home and search buttons and their larger touch areas. They are made
// once, at start-up, and change hands: each section screen takes them into its content, a list
// hands them to its detail screen in the top-bar group, and the home screen hides them and
// takes them back to the display root.

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"

#include <array>
#include <memory>

namespace guide::shell {

class App;

class TopBar {
public:
    using TouchHandler = platform::display::DisplayObject::TouchHandler;

    /// Makes the four objects on the display root, shown and catching touches. The home
    /// area's touches go to `on_home_touch`, the search area's to `on_search_touch`.
    TopBar(App& app, TouchHandler on_home_touch, TouchHandler on_search_touch);

    /// Puts the buttons and their areas at the ends of the title bar of the visible area.
    void place(const platform::display::Stage& stage) const;

    /// The home button: no action of its own, it swallows what reaches it.
    platform::display::ObjectPtr menu_home_btn;
    /// The home button's touch area.
    std::shared_ptr<platform::display::RectShape> menu_home_touch_handler;
    /// The search button: no action of its own, it swallows what reaches it.
    platform::display::ObjectPtr search_btn;
    /// The search button's touch area.
    std::shared_ptr<platform::display::RectShape> search_touch_handler;

    /// The four objects that exist, bottom to top: button, its area, button, its area.
    [[nodiscard]] std::array<platform::display::ObjectPtr, 4> objects() const;

    /// Moves the four objects into `parent`, on top of what it holds, in their order.
    void take_into(platform::display::Group& parent) const;
    /// Shows or hides the four objects.
    void set_visible(bool visible) const;
    /// Lets the touch areas catch touches (though invisible) or stops them.
    void set_home_catching(bool catching) const;
    void set_search_catching(bool catching) const;

    /// What a section screen does before it enters: both buttons shown, both areas catching.
    void show_and_catch() const {
        set_visible(true);
        set_home_catching(true);
        set_search_catching(true);
    }
};

} // namespace guide::shell
