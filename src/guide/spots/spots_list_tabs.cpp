/*
 * Lays the tab names out in a sideways scroll view and keeps one of them current. A touch on a
 * name goes to an invisible area over it, which passes the touch on to the scroll view and turns a
 * tap into a call to tap(). That scrolls the tab into sight, recolours the names and then tells
 * the owner. Each change of scroll offset also updates the two arrows, which sit outside the
 * scrolled content and so stay still.
 */
#include "guide/spots/spots_list_tabs.hpp"

#include "guide/common/picture.hpp"
#include "platform/display/shapes.hpp"

#include <algorithm>

namespace guide::spots {

using platform::display::Color;
using platform::input::TouchPhase;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.55f, 0.55f, 0.57f, 1};
constexpr float kArrowInset = 15;
constexpr float kArrowDrop = 8;
constexpr float kLastTabInset = 14;
// Larger than the spacing of 16, so 23 points of the next name show at the edge.
constexpr float kShowNextInset = 39;
constexpr float kTapLastInset = 16;
constexpr float kTapInset = 32;

} // namespace

// `names` must not be empty and `current` must lie between 1 and its size, because the opening
// scroll and the arrows look tabs up through name_of(), which throws for other numbers.
CategoryTabs::CategoryTabs(platform::Runtime& runtime, platform::display::Group& view, float left,
                           float width, float top, const std::vector<std::string>& names,
                           int current, std::function<void(int)> on_choose)
    : lifetime_(runtime.clock()), width_(width), current_(current),
      on_choose_(std::move(on_choose)) {
    strip_ = platform::widgets::ScrollView::create(
        runtime, {.width = width, .height = kHeight, .vertical = false, .friction = 0.8f});
    strip_->name = "tab_strip";
    strip_->x = left + width / 2;
    strip_->y = top + kHeight / 2;
    strip_->on_offset =
        lifetime_.guard([this](platform::display::Point offset) { show_arrows_for(offset.x); });

    float next_left = kSpacing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int category = static_cast<int>(i) + 1;
        auto name = platform::display::Text::create(
            runtime.assets(), {.text = names[i], .font = "RobotoCondensed-Regular", .size = 12});
        name->name = "tab_name";
        name->anchor_x = 0;
        name->x = next_left;
        name->y = kHeight / 2;
        name->semantics.hidden = true; // its touch area says it
        strip_->content().insert(name);
        names_.push_back(name);

        // The touch area hands its touch to the strip, so a drag that starts on a name
        // still scrolls; the tap that a short touch makes chooses the tab.
        auto area =
            platform::display::RectShape::create(name->width() + kSpacing, kHeight, {0, 0, 0, 0});
        area->name = "tab_touch";
        area->semantics = {.role = platform::display::Role::button,
                           .label = names[i],
                           .chosen = category == current_};
        // Not drawn, so it needs the next line to go on receiving touches.
        area->visible = false;
        area->hit_testable = true;
        // Each area is its name plus half the spacing on both sides, so neighbours meet without a
        // gap. Names 50 and 60 wide start at 16 and 82, and their areas cover 8 to 74 and 74 to
        // 150.
        area->x = next_left + name->width() / 2;
        area->y = kHeight / 2;
        // The strip owns its content and so this area; a shared pointer in the closure would form
        // a cycle and the strip would never be freed.
        const std::weak_ptr<platform::widgets::ScrollView> weak_strip = strip_;
        area->on_touch = [weak_strip](const platform::input::TouchEvent& event) {
            if (auto strip = weak_strip.lock())
                strip->take_touch(event);
            return true;
        };
        area->on_tap = lifetime_.guard([this, category](const platform::input::TapEvent&) {
            tap(category);
            return true;
        });
        strip_->content().insert(area);
        touch_areas_.push_back(area);
        next_left += name->width() + kSpacing;
    }
    // Includes the spacing after the last name, matching the one before the first.
    strip_->set_scroll_width(next_left);
    view.insert(strip_);

    // The arrows must exist before the opening scroll below, since the offset handler writes to
    // both.
    left_arrow_ =
        common::picture_or_blank(runtime.assets(), "assets/img/spots/seta_back.png", 15, 10);
    left_arrow_->name = "tab_arrow_left";
    left_arrow_->x = left + kArrowInset;
    left_arrow_->y = top + kArrowDrop;
    view.insert(left_arrow_);
    right_arrow_ =
        common::picture_or_blank(runtime.assets(), "assets/img/spots/seta_back.png", 15, 10);
    right_arrow_->name = "tab_arrow_right";
    right_arrow_->rotation = 180;
    right_arrow_->x = left + width - kArrowInset;
    right_arrow_->y = top + kArrowDrop;
    view.insert(right_arrow_);

    const int last = static_cast<int>(names_.size());
    colour_names();
    // Start with the current tab in sight, showing a part of the next one when there is one.
    if (tab_right(current_) > width_) {
        // With a width of 320 and a tab ending at 400, the strip scrolls to 119 and the tab ends
        // at 281. The last tab would scroll to 94 and end at 306.
        const float inset = current_ == last ? kLastTabInset : kShowNextInset;
        strip_->scroll_to_position(tab_right(current_) - (width_ - inset), 0);
    }
    show_arrows_for(strip_->scroll_offset().x);
}

float CategoryTabs::tab_left(int category) const {
    return name_of(category)->x;
}

float CategoryTabs::tab_right(int category) const {
    const auto& name = name_of(category);
    return name->x + name->width();
}

// Positions are judged at the strip's present offset, so a tab already wholly in sight does not
// scroll.
void CategoryTabs::tap(int category) {
    if (category == current_)
        return;
    const int last = static_cast<int>(names_.size());
    for (const auto& name : names_)
        name->set_fill_color(kGrey);
    const float offset = strip_->scroll_offset().x;
    const float right_on_screen = tab_right(category) - offset;
    const float left_on_screen = tab_left(category) - offset;
    // With a width of 320, a tab ending at 400 scrolls to 112, or to 96 if it is the last. A tab
    // starting at 82 under an offset of 100 is cut off on the left and scrolls to 50.
    if (right_on_screen > width_) {
        if (category == last) {
            strip_->scroll_to_position(tab_right(category) - (width_ - kTapLastInset), 0,
                                       kScrollMs);
        } else {
            strip_->scroll_to_position(tab_right(category) - (width_ - kTapInset), 0, kScrollMs);
        }
    } else if (left_on_screen < 0) {
        // The first tab goes to offset 0, which brings back the blank space before it.
        if (category == 1) {
            strip_->scroll_to_position(0, 0, kScrollMs);
        } else {
            strip_->scroll_to_position(tab_left(category) - kTapInset, 0, kScrollMs);
        }
    }
    current_ = category;
    name_of(category)->set_fill_color(kWhite);
    for (std::size_t i = 0; i < touch_areas_.size(); ++i)
        touch_areas_[i]->semantics.chosen = static_cast<int>(i) + 1 == current_;
    // Runs last, so the callback already finds the new category in current().
    if (on_choose_)
        on_choose_(category);
}

void CategoryTabs::colour_names() {
    for (std::size_t i = 0; i < names_.size(); ++i)
        names_[i]->set_fill_color(static_cast<int>(i) + 1 == current_ ? kWhite : kGrey);
}

void CategoryTabs::show_arrows_for(float offset) {
    // Half a point of slack, so a scroll that ends a hair short of a limit still counts.
    constexpr float slack = 0.5f;
    // The first name starts at 16, so the left arrow appears only once the offset passes 16.5. If
    // the last name ends at 400 and the width is 320, the right arrow goes at offset 79.5.
    const float first_left = tab_left(1) - offset;
    const float last_right = tab_right(static_cast<int>(names_.size())) - offset;
    left_arrow_->visible = first_left < -slack;
    right_arrow_->visible = last_right > width_ + slack;
}

} // namespace guide::spots
