#pragma once
// The title bar's shared home and search buttons and their larger touch areas. They are made
// once, at start-up, on a chrome layer of their own over the screens, and never change hands:
// the layer moves with the side menu's slide, lies in front of the title bar a list keeps still
// over a slide, and shows on the screens with the top bar (`Screen::shows_top_bar`).

#include "platform/anim/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"

#include <array>
#include <memory>
#include <optional>

namespace guide::shell {

class App;

class TopBar {
public:
    using TouchHandler = platform::display::DisplayObject::TouchHandler;

    /// Makes the four objects on the chrome layer, on the display root, shown and catching
    /// touches. The home area's touches go to `on_home_touch`, the search area's to
    /// `on_search_touch`.
    TopBar(App& app, TouchHandler on_home_touch, TouchHandler on_search_touch);
    ~TopBar();
    TopBar(const TopBar&) = delete;
    TopBar& operator=(const TopBar&) = delete;

    /// The layer that holds the four objects, in front of the screen layer.
    [[nodiscard]] const platform::display::GroupPtr& chrome() const { return chrome_; }
    /// Puts the chrome in front of whatever lies on the display root.
    void to_front() const;
    /// Whether the buttons show.
    [[nodiscard]] bool shown() const { return menu_home_btn->visible; }
    /// Fades the chrome in over `ms`, as a screen that brings it fades in.
    void fade_in(double ms);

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
    /// What a screen without the top bar does: both hidden, neither area catching.
    void hide_and_release() const {
        set_visible(false);
        set_home_catching(false);
        set_search_catching(false);
    }

private:
    platform::anim::Clock& clock_;
    platform::display::GroupPtr chrome_;
    std::optional<platform::anim::TweenId> fade_;
};

} // namespace guide::shell
