/*
 * Builds and runs the menu that lies behind the screens, and uncovers it by sliding the screen
 * layer and the top bar's chrome together. Touches on the catcher, the home button, the logo and
 * the rows all end in the same toggle, which opens or closes according to one flag. An input hold
 * is out for the length of each slide and doubles as the test for whether a slide is running, so
 * touches arriving midway cannot start a second one. Choosing a row or the logo closes the menu
 * and also asks the app for the move.
 */
#include "guide/shell/side_menu.hpp"

#include "guide/services/text_fold.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/pictures.hpp"
#include "guide/shell/screen_names.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"

#include <algorithm>
#include <cmath>

namespace guide::shell {

namespace {

using platform::display::Color;
using platform::display::RectShape;
using platform::display::Text;
using platform::input::TouchEvent;
using platform::input::TouchPhase;

constexpr float logo_height = 82;
constexpr float row_height = 50;
constexpr float icon_size = 19;
constexpr float icon_centre_x = 20;   // from the visible left edge
constexpr float icon_centre_dy = 23;  // below the row's top
constexpr float title_gap = 5;        // between the icon and the title
constexpr float title_centre_dy = 20; // below the row's top
constexpr float subtitle_gap = 5;     // from the title's bottom to the sub-title's centre
// A finger that moves further than this is swiping (catcher) or no longer pressing (row).
constexpr float move_slop = 10;

// The menu's greys come from the art's palette: rows in its dark card grey, a lighter line
// under each row's black top line for a bevel, sub-titles in its muted grey.
constexpr Color row_dark_grey{0x1b / 255.0f, 0x20 / 255.0f, 0x28 / 255.0f, 1};
constexpr Color line_dark_grey{0x25 / 255.0f, 0x2b / 255.0f, 0x35 / 255.0f, 1};
constexpr Color subtitle_grey{0x98 / 255.0f, 0xa1 / 255.0f, 0xb0 / 255.0f, 1};
constexpr Color row_pressed{1, 1, 1, 0.2f};

// The touch handlers do the work on release, so the tap that belongs to the same press is only
// reported as handled.
bool swallow_tap(const platform::input::TapEvent&) {
    return true;
}

// Both anchors are zero, so x and y give the line's top-left corner, unlike the row rectangles,
// which are placed by their centre.
std::shared_ptr<RectShape> line_across(float x, float y, float width, Color color) {
    auto line = RectShape::create(width, 1, color);
    line->anchor_x = 0;
    line->anchor_y = 0;
    line->x = x;
    line->y = y;
    return line;
}

} // namespace

SideMenu::SideMenu(App& app)
    : app_(app), lifetime_(app.clock()), group_menu_(platform::display::Group::create()) {
    group_menu_->name = "group_menu";
    group_menu_->visible = false;
    // The rows are built at the first opening: most runs never open the menu, and the first
    // frame should not wait for its texts and pictures.
    // Made before the screen layer's place in the root, so it lies behind every screen.
    app_.stage().root().insert(0, group_menu_);
    // Both handlers are guarded by the menu's lifetime, because the top bar's touch areas call
    // straight back into this object.
    top_bar_ = std::make_unique<TopBar>(
        app_,
        lifetime_.guard([this](const TouchEvent& event) { return show_side_menu_touch(event); }),
        lifetime_.guard([this](const TouchEvent& event) { return go_to_search(event); }));
}

// Clears the app's pointer only while it still points here, so a menu installed since is left
// alone. The menu's group and the catcher hang on the display root, so they have to be taken off
// it explicitly.
SideMenu::~SideMenu() {
    if (app_.menu == this)
        app_.menu = nullptr;
    // The layer stops where it is rather than sliding on under a menu that is gone.
    app_.clock().tweens.cancel(slide_);
    app_.clock().tweens.cancel(chrome_slide_);
    group_menu_->remove_self();
    if (handler_touch_menu_)
        handler_touch_menu_->remove_self();
}

// Lays out the logo and then one row per section that has a menu entry, downwards from below the
// status bar. With the top at 20, the logo is centred at 61, the first row starts at 102 with its
// centre at 127, and the second starts at 152.
void SideMenu::build_menu() {
    const auto area = app_.stage().visible_area();
    const float top = area.y + app_.stage().status_bar_height();
    auto& assets = app_.assets();

    if (auto logo = picture_or_log(assets, "assets/img/logo_menu.png", width, logo_height)) {
        logo->name = "calvessa_logo";
        logo->x = area.x + width / 2;
        logo->y = top + logo_height / 2;
        logo->on_touch =
            lifetime_.guard([this](const TouchEvent& event) { return got_to_home(event); });
        logo->on_tap = swallow_tap;
        group_menu_->insert(logo);
    }

    // Counted from the logo's nominal height, so the rows keep their places even when the logo
    // picture could not be loaded.
    float row_top = top + logo_height;
    for (const Section& section : app_.sections()) {
        // A section without a menu entry takes no space, as the row position advances only at the
        // end of a full pass.
        if (!section.menu)
            continue;
        const MenuRow& item = *section.menu;
        const std::string key(section.key);
        auto rect = RectShape::create(width, row_height, row_dark_grey);
        rect->name = "menu_row_" + key;
        rect->x = area.x + width / 2;
        rect->y = row_top + row_height / 2;
        rect->on_touch =
            lifetime_.guard([this](const TouchEvent& event) { return overlay_tap_menu(event); });
        rect->on_tap = swallow_tap;
        group_menu_->insert(rect);
        // Pairs the rectangle with the screen it opens, so that a touch can be traced back to its
        // row. The strings are copied, and an empty screen name falls back to the section's root.
        rows_.push_back({rect, std::string(item.screen.empty() ? section.root : item.screen)});

        group_menu_->insert(line_across(area.x, row_top, width, {0, 0, 0, 1}));
        group_menu_->insert(line_across(area.x, row_top + 1, width, line_dark_grey));

        const float icon_x = area.x + icon_centre_x;
        if (auto icon = picture_or_log(assets, std::string(item.icon), icon_size, icon_size)) {
            icon->name = "menu_icon_" + key;
            icon->x = icon_x;
            icon->y = row_top + icon_centre_dy;
            group_menu_->insert(icon);
        }

        // Worked out from the icon's nominal size and not from the loaded picture, so the titles
        // line up when an icon is missing. It comes to 20 + 9.5 + 5 = 34.5 points from the visible
        // left edge.
        const float text_left = icon_x + icon_size / 2 + title_gap;
        auto title = Text::create(assets, {.text = services::ucaseACC(app_.tr(item.title)),
                                           .font = "RobotoCondensed-Regular",
                                           .size = 14,
                                           .color = {1, 1, 1, 1}});
        title->name = "menu_title_" + key;
        title->anchor_x = 0;
        title->x = text_left;
        title->y = row_top + title_centre_dy;
        group_menu_->insert(title);

        auto subtitle = Text::create(assets, {.text = services::ucaseACC(app_.tr(item.subtitle)),
                                              .font = "RobotoCondensed-Regular",
                                              .size = 11,
                                              .color = subtitle_grey});
        subtitle->name = "menu_subtitle_" + key;
        subtitle->anchor_x = 0;
        subtitle->x = text_left;
        // Hangs from the title's measured bottom edge, so it follows the title's real height.
        subtitle->y = platform::display::yMax(*title) + subtitle_gap;
        group_menu_->insert(subtitle);

        row_top += row_height;
    }
}

void SideMenu::fit_to_window() {
    top_bar_->place(app_.stage());
    // The rows are laid out along the visible edge: built again at the next opening.
    if (!open_ && built_) {
        built_ = false;
        rows_.clear();
        group_menu_->remove_all();
    }
}

// The one entry point for opening and closing. Callers that mean to close must know that the menu
// is open and at rest, since this toggles, and does nothing during a slide.
void SideMenu::show_side_menu() {
    if (sliding())
        return;
    if (open_)
        close();
    else
        open();
}

void SideMenu::open() {
    if (!built_) {
        built_ = true;
        build_menu();
    }
    const auto area = app_.stage().visible_area();
    const float catcher_top = area.y + app_.stage().status_bar_height() + kTitleBarHeight;
    const float catcher_left = area.x + width;
    // Covers what stays visible of the shifted screen: from the menu's right edge to the window's,
    // and from below the title bar down, which leaves the top bar's buttons reachable.
    handler_touch_menu_ =
        RectShape::create(area.right() - catcher_left, area.bottom() - catcher_top, {0, 0, 0, 0});
    handler_touch_menu_->name = "handler_touch_menu";
    handler_touch_menu_->anchor_x = 0;
    handler_touch_menu_->anchor_y = 0;
    handler_touch_menu_->x = catcher_left;
    handler_touch_menu_->y = catcher_top;
    handler_touch_menu_->alpha = 0;
    // The catcher is fully transparent, so it is marked as hit-testable explicitly in order to
    // receive touches.
    handler_touch_menu_->hit_testable = true;
    handler_touch_menu_->on_touch =
        lifetime_.guard([this](const TouchEvent& event) { return show_side_menu_touch(event); });
    handler_touch_menu_->on_tap = swallow_tap;
    app_.stage().root().insert(handler_touch_menu_);

    group_menu_->visible = true;

    open_ = true;
    // Taken before the tween starts and released when it completes; in between, sliding() is true
    // and the toggle is ignored.
    slide_hold_ = app_.hold_input();
    // The layer's place at rest is the content's origin, whatever the window's shape.
    slide_ = lifetime_.tween(app_.stage().screen_layer_ptr(), {.x = width},
                             {.time = slide_ms, .on_complete = [this] { slide_hold_.release(); }});
    slide_chrome_to(width);
}

void SideMenu::slide_chrome_to(float x) {
    // Started with the layer's on the same clock, so the two move as one.
    chrome_slide_ = lifetime_.tween(top_bar_->chrome(), {.x = x}, {.time = slide_ms});
}

void SideMenu::close() {
    // Cleared at the start of the slide, so is_open() already answers false while the menu is
    // still partly visible.
    open_ = false;
    slide_hold_ = app_.hold_input();
    app_.block_overlay().createBlockOverlay();
    slide_chrome_to(0);
    slide_ = lifetime_.tween(app_.stage().screen_layer_ptr(), {.x = 0},
                             {.time = slide_ms, .on_complete = [this] {
                                  // The menu is hidden and the catcher removed only once the layer
                                  // covers the menu again. The hold goes last: until then no new
                                  // opening can start, so a fresh catcher can't be mistaken for
                                  // the old one and removed.
                                  group_menu_->visible = false;
                                  if (handler_touch_menu_) {
                                      handler_touch_menu_->remove_self();
                                      handler_touch_menu_.reset();
                                  }
                                  app_.block_overlay().removeBlockOverlay();
                                  slide_hold_.release();
                              }});
}

bool SideMenu::show_side_menu_touch(const TouchEvent& event) {
    if (event.phase == TouchPhase::ended) {
        // Toggles on any release that reaches this handler, so the same function opens from the
        // home button and closes from the catcher.
        show_side_menu();
    } else if (event.phase == TouchPhase::moved && std::abs(event.x - event.x_start) > move_slop &&
               event.target != nullptr && event.target != top_bar_->menu_home_touch_handler.get()) {
        // A swipe that begins on the uncovered screen closes the menu wherever it ends.
        event.set_focus(event.target->shared_from_this());
    }
    return true;
}

// Matches by identity, and gives null for an object that is not a row's rectangle. The result
// points into the row list, so it must not be kept across a rebuild.
const SideMenu::Row* SideMenu::row_of(const platform::display::DisplayObject* object) const {
    for (const auto& row : rows_) {
        if (row.rect.get() == object)
            return &row;
    }
    return nullptr;
}

bool SideMenu::overlay_tap_menu(const TouchEvent& event) {
    const Row* row = row_of(event.target);
    if (row == nullptr)
        return true;
    switch (event.phase) {
    case TouchPhase::began:
        row->rect->fill = row_pressed;
        // Takes the focus so that the rest of this touch comes back to the row, which lets the
        // highlight be cleared.
        event.set_focus(row->rect);
        break;
    case TouchPhase::moved:
        if (std::abs(event.x - event.x_start) > move_slop ||
            std::abs(event.y - event.y_start) > move_slop)
            row->rect->fill = row_dark_grey;
        break;
    case TouchPhase::ended:
        row->rect->fill = row_dark_grey;
        // A row reached while the layer still slides open would leave the menu open.
        if (!sliding())
            go_to_menu(row->screen);
        break;
    case TouchPhase::cancelled:
        row->rect->fill = row_dark_grey;
        break;
    }
    return true;
}

// Runs from a row's release, when the menu is open and at rest, so the toggle closes it. Choosing
// the screen already shown does no more than that.
void SideMenu::go_to_menu(const std::string& target) {
    show_side_menu();
    if (app_.getCurrent() == target)
        return;
    // The 300 ms wait outlasts the 200 ms slide, so the cross-fade begins with the layer at rest.
    // The later clean-up comes 1000 ms after the move is asked for, well past its 400 ms fade, so
    // the screen being left is not discarded while it is still fading.
    lifetime_.after(section_delay_ms, [this, target] {
        // go_to_other_menu
        app_.discard(target);
        auto params = std::make_shared<MoveParams>();
        params->categ = 1;
        app_.goToScreen(target, platform::scenes::Effect::cross_fade, 400, params);
        lifetime_.after(discard_delay_ms, [this] { app_.discard_all_but_current(); });
    });
}

bool SideMenu::got_to_home(const TouchEvent& event) {
    // The toggle ignores calls during a slide, so without this check a release while the menu
    // opens would move home and leave the menu open.
    if (event.phase != TouchPhase::ended || sliding())
        return true;
    show_side_menu();
    app_.make_hidden_home_background();
    // Discards before asking for the move, unlike a row's choice, which waits until its fade is
    // over. The move also starts at once, alongside the closing slide.
    app_.discard_all_but_current();
    app_.goToScreen(screens::home, platform::scenes::Effect::cross_fade, 200);
    return true;
}

bool SideMenu::go_to_search(const TouchEvent& event) {
    if (event.phase != TouchPhase::ended)
        return true;
    const auto& sections = app_.sections();
    // The first section in registration order with the flag wins; when none has it, the touch is
    // consumed without a move.
    const auto search = std::find_if(sections.begin(), sections.end(), [](const Section& section) {
        return section.opens_from_search_button;
    });
    if (search == sections.end())
        return true;
    app_.discard(search->root);
    app_.goToScreen(search->root, platform::scenes::Effect::cross_fade, 50);
    return true;
}

// Each step puts its object in front of the ones before, so the order of the calls is the stacking
// order. A null group or an app without a top bar just skips its step.
void hold_title_bar_still(App& app, const platform::display::GroupPtr& group) {
    auto& stage = app.stage();
    stage.screen_layer().to_front();
    if (group)
        stage.root().insert(group);
    if (const TopBar* bar = top_bar_of(app))
        bar->to_front();
}

// The app's menu pointer does not own the menu; handing the shared pointer to keep() is what holds
// it after this function returns.
void install_side_menu(App& app) {
    auto menu = std::make_shared<SideMenu>(app);
    app.menu = menu.get();
    app.keep(menu);
}

// Also null when the app's menu is another kind of MenuControl.
SideMenu* side_menu_of(App& app) {
    return dynamic_cast<SideMenu*>(app.menu);
}

// The pointer refers to a bar owned by the menu, so it is good only as long as the menu lives.
TopBar* top_bar_of(App& app) {
    SideMenu* menu = side_menu_of(app);
    return menu != nullptr ? &menu->top_bar() : nullptr;
}

} // namespace guide::shell
