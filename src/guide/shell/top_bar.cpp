/*
 * Builds four display objects, a button picture and a transparent touch rectangle for each of home
 * and search, and keeps them in one group on the display root. The pictures take no part in touch
 * handling; the rectangles carry the handlers given to the constructor. Visibility and touch
 * catching are separate switches on the objects, while fading works on the group's alpha. The
 * objects must exist before anything calls `objects()`, which placing, inserting and hiding all go
 * through.
 */
#include "guide/shell/top_bar.hpp"

#include "guide/shell/app.hpp"
#include "guide/shell/layout.hpp"
#include "guide/shell/pictures.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/button.hpp"

namespace guide::shell {

namespace {

using platform::display::RectShape;

constexpr float edge_margin = 10;
constexpr float home_button_size = 24;
constexpr float search_button_size = 30;
// The touch areas are wider than their buttons by this and this high.
constexpr float area_extra_width = 10;
constexpr float area_height = 40;

platform::display::ObjectPtr make_button(App& app, const std::string& normal,
                                         const std::string& pressed, float size) {
    for (const auto& path : {normal, pressed})
        warn_if_missing(app.assets(), path);
    return platform::widgets::Button::create(
        app.runtime(), {.image = normal, .pressed_image = pressed, .width = size, .height = size});
}

// The rectangle is wider than its picture: home gets 24 + 10 = 34 by 40, search 30 + 10 = 40 by
// 40. The tap handler returns true whatever the event, so the action belongs in `on_touch`.
std::shared_ptr<RectShape> make_touch_area(const std::string& name, float button_width, float x,
                                           float y, TopBar::TouchHandler on_touch) {
    auto area = RectShape::create(button_width + area_extra_width, area_height, {0, 0, 0, 0});
    area->name = name;
    area->x = x;
    area->y = y;
    // Drawn with nothing, caught through hit testing alone, so hiding it changes nothing and
    // `hit_testable` alone says whether it catches.
    area->alpha = 0;
    area->hit_testable = true;
    area->on_touch = std::move(on_touch);
    area->on_tap = [](const platform::input::TapEvent&) { return true; };
    return area;
}

} // namespace

TopBar::TopBar(App& app, TouchHandler on_home_touch, TouchHandler on_search_touch)
    : clock_(app.clock()) {
    menu_home_btn = make_button(app, "assets/img/ico_home.png", "assets/img/ico_home_press.png",
                                home_button_size);
    search_btn =
        make_button(app, "assets/img/ico_lupa.png", "assets/img/ico_lupa.png", search_button_size);
    menu_home_btn->name = "menu_home_btn";
    search_btn->name = "search_btn";
    platform::input::ignore_events(*menu_home_btn);
    platform::input::ignore_events(*search_btn);
    menu_home_touch_handler = make_touch_area("menu_home_touch_handler", home_button_size, 0, 0,
                                              std::move(on_home_touch));
    search_touch_handler = make_touch_area("search_touch_handler", search_button_size, 0, 0,
                                           std::move(on_search_touch));
    place(app.stage());
    chrome_ = platform::display::Group::create();
    chrome_->name = "top_bar_chrome";
    // `objects()` lists each button before its area, so inserting in that order puts the area
    // above its picture.
    for (const auto& object : objects())
        chrome_->insert(object);
    app.stage().root().insert(chrome_);
}

// `fade_` keeps its id after a fade has run out, so the cancel may be given a finished tween. It
// comes before the chrome leaves the root.
TopBar::~TopBar() {
    if (fade_)
        clock_.tweens.cancel(*fade_);
    chrome_->remove_self();
}

// An earlier fade is cancelled first, so that two tweens never write the same alpha; the new one
// starts again from 0.
void TopBar::fade_in(double ms) {
    if (fade_)
        clock_.tweens.cancel(*fade_);
    chrome_->alpha = 0;
    fade_ = clock_.tween_to(chrome_, {.alpha = 1.0f}, {.time = ms});
}

void TopBar::to_front() const {
    chrome_->to_front();
}

void TopBar::place(const platform::display::Stage& stage) const {
    const auto area = stage.visible_area();
    const float centre_y = area.y + stage.status_bar_height() + kTitleBarHeight / 2;
    const float home_x = area.x + edge_margin + home_button_size / 2;
    const float search_x = area.right() - edge_margin - search_button_size / 2;
    const auto objects_now = objects();
    // One x for each entry of `objects()`, in the same order, so a change there must be made here
    // too. With a visible area from 0 to 320 the home pair is centred on 0 + 10 + 12 = 22 and the
    // search pair on 320 - 10 - 15 = 295.
    const float xs[] = {home_x, home_x, search_x, search_x};
    for (std::size_t i = 0; i < objects_now.size(); ++i) {
        objects_now[i]->x = xs[i];
        objects_now[i]->y = centre_y;
    }
}

std::array<platform::display::ObjectPtr, 4> TopBar::objects() const {
    return {menu_home_btn, menu_home_touch_handler, search_btn, search_touch_handler};
}

void TopBar::set_visible(bool visible) const {
    // A fade cut short by a hide leaves nothing half drawn for the next screen.
    chrome_->alpha = 1;
    for (const auto& object : objects()) {
        if (object)
            object->visible = visible;
    }
}

void TopBar::set_home_catching(bool catching) const {
    menu_home_touch_handler->hit_testable = catching;
}

void TopBar::set_search_catching(bool catching) const {
    search_touch_handler->hit_testable = catching;
}

} // namespace guide::shell
