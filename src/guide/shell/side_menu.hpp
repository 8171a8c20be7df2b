#pragma once
// The side menu behind the screen layer (the logo and a row for each section that describes
// one, in the order the sections were added), the touch catcher over the uncovered screen
// while it is open, and the top bar's shared buttons.
// Opening slides the screen layer 156 points right to uncover the menu; closing slides it back.

#include "guide/shell/app.hpp"
#include "guide/shell/lifetime.hpp"
#include "guide/shell/top_bar.hpp"
#include "platform/anim/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/input/events.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace guide::shell {

class SideMenu final : public MenuControl {
public:
    /// The menu's width, and how far opening shifts the screen layer.
    static constexpr float width = 156;
    static constexpr double slide_ms = 200;
    /// The move to a chosen section starts this long after the row is released.
    static constexpr double section_delay_ms = 300;
    /// All screens but the current are discarded this long after that move is asked for.
    static constexpr double discard_delay_ms = 1000;

    /// Builds the menu (closed) and the top bar on the app's display.
    explicit SideMenu(App& app);
    ~SideMenu() override;
    SideMenu(const SideMenu&) = delete;
    SideMenu& operator=(const SideMenu&) = delete;

    /// Opens the menu when it is closed, closes it when it is open. A call while the screen
    /// layer is sliding is ignored, so the layer always comes to rest in one of its two places.
    void show_side_menu() override;
    [[nodiscard]] bool is_open() const override { return open_; }
    void fit_to_window() override;
    /// The touch handler of the touch catcher and of the home button's touch area.
    bool show_side_menu_touch(const platform::input::TouchEvent& event);
    /// The touch handler of a row: the pressed highlight, and on release `go_to_menu`.
    bool overlay_tap_menu(const platform::input::TouchEvent& event);
    /// Closes the menu and moves to a row's screen `target`, unless it is already shown.
    void go_to_menu(const std::string& target);
    /// The logo's touch handler: on release, closes the menu and moves home.
    bool got_to_home(const platform::input::TouchEvent& event);
    /// The search area's touch handler: on release, moves to the root of the section the
    /// search button opens.
    bool go_to_search(const platform::input::TouchEvent& event);

    [[nodiscard]] const platform::display::GroupPtr& group_menu() const { return group_menu_; }
    /// The touch catcher while the menu is open, else null.
    [[nodiscard]] const std::shared_ptr<platform::display::RectShape>& handler_touch_menu() const {
        return handler_touch_menu_;
    }
    [[nodiscard]] TopBar& top_bar() { return *top_bar_; }
    [[nodiscard]] bool sliding() const { return slide_hold_.active(); }

private:
    struct Row {
        std::shared_ptr<platform::display::RectShape> rect;
        std::string screen;
    };

    void build_menu();
    void open();
    void close();
    void slide_chrome_to(float x);
    [[nodiscard]] const Row* row_of(const platform::display::DisplayObject* object) const;

    App& app_;
    // Every callback into the menu goes through here, so none runs once the menu is gone.
    Lifetime lifetime_;
    platform::display::GroupPtr group_menu_;
    std::vector<Row> rows_;
    std::shared_ptr<platform::display::RectShape> handler_touch_menu_;
    std::unique_ptr<TopBar> top_bar_;
    bool built_ = false;
    bool open_ = false;
    /// Out while the menu slides: the keys wait for it.
    InputHold slide_hold_;
    platform::anim::TweenId slide_ = 0;
    platform::anim::TweenId chrome_slide_ = 0;
};

/// Builds the side menu and the top bar for `app`, keeps them for the app's life and makes
/// them the app's menu. The start-up step "side menu".
void install_side_menu(App& app);

/// The side menu installed in `app`, or null when it has none.
SideMenu* side_menu_of(App& app);
/// The top bar installed in `app`, or null when it has none.
TopBar* top_bar_of(App& app);

/// Keeps a title bar still over a slide between two screens: the screens go to the front of
/// the display root, then `group` (a list's title bar, when there is one), then the top bar's
/// chrome in front of both.
void hold_title_bar_still(App& app, const platform::display::GroupPtr& group);

} // namespace guide::shell
