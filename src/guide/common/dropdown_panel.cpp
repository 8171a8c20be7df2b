/*
 * Runs a drop-down by moving one offset: the panel, its closing lines and the list's cover all
 * ride in the sliding group. toggle() reads that offset to pick open() or close(), and choose()
 * marks a row in chosen_ before going the same way. close() compares chosen_ with applied_: an
 * unchanged choice gets a plain slide, a changed one runs fetch, slides under the cover and ends
 * in refill. The slide callbacks take an input hold at the start and release it at the end, and
 * they reach the panel through weak pointers.
 */
#include "guide/common/dropdown_panel.hpp"

#include "guide/common/picture.hpp"
#include "guide/services/color_transition.hpp"
#include "platform/display/text.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/widgets/touch_catcher.hpp"

namespace guide::common {

using platform::display::Color;
using platform::display::GroupPtr;
using platform::display::ObjectPtr;
using platform::display::Rect;
using platform::display::RectShape;

namespace {

constexpr float kMargin = 8;
constexpr float kGap = 1;
constexpr double kCoverInMs = 200;
constexpr double kCoverOutMs = 300;
constexpr double kChooseDelayMs = 100;
constexpr double kChooseMs = 300;

Color grey(float level, float alpha = 1) {
    return {level / 255.0f, level / 255.0f, level / 255.0f, alpha};
}

services::RGB rgb_grey(float level) {
    return {level / 255.0f, level / 255.0f, level / 255.0f};
}

} // namespace

float DropdownPanel::height_for(std::size_t entries) {
    const auto n = static_cast<float>(entries);
    // Three entries give 8 + 8 + 105 + 2 = 123. The test on n keeps an empty panel at 16, where a
    // plain n - 1 would take a gap off.
    return kMargin + kMargin + kRowHeight * n + (n > 0 ? n - 1 : 0) * kGap;
}

std::shared_ptr<DropdownPanel>
DropdownPanel::create(shell::App& app, const GroupPtr& sliding_group, DropdownLayout layout,
                      std::vector<DropdownEntry> entries, content::SelectionMap chosen,
                      std::string must_choose_key, const ObjectPtr& arrow, DropdownHooks hooks) {
    std::shared_ptr<DropdownPanel> panel(
        new DropdownPanel(app, sliding_group, layout, std::move(entries), std::move(chosen),
                          std::move(must_choose_key), arrow, std::move(hooks)));
    // build() hands weak_from_this() to the rows, and that is empty until a shared_ptr owns the
    // panel, so this can't move into the constructor.
    panel->build();
    return panel;
}

// The initialisers lean on member order: applied_ copies the member chosen_ because the parameter
// has been moved from by then, and height_ counts entries_ after it is filled. Moving those
// declarations around in the class would break this.
DropdownPanel::DropdownPanel(shell::App& app, GroupPtr sliding_group, DropdownLayout layout,
                             std::vector<DropdownEntry> entries, content::SelectionMap chosen,
                             std::string must_choose_key, const ObjectPtr& arrow,
                             DropdownHooks hooks)
    : app_(app), sliding_group_(std::move(sliding_group)), layout_(layout),
      entries_(std::move(entries)), chosen_(std::move(chosen)), applied_(chosen_),
      must_choose_key_(std::move(must_choose_key)), arrow_(arrow), hooks_(std::move(hooks)),
      height_(height_for(entries_.size())) {}

DropdownPanel::~DropdownPanel() {
    // A panel destroyed in mid-slide (the screen rebuilt under it) must not leave the app
    // waiting for a slide end that will never come.
    if (slide_tween_ && app_.clock().tweens.running(*slide_tween_))
        app_.clock().tweens.cancel(*slide_tween_);
    // The bar catcher hangs in the stage root, not in the sliding group, so it would stay there
    // after the panel had gone.
    remove_catchers();
}

void DropdownPanel::build() {
    auto& assets = app_.assets();
    panel_ = platform::display::Group::create();
    panel_->name = "filter_panel";
    panel_->visible = false;

    auto background = RectShape::create(layout_.width, height_, grey(kBackgroundGrey));
    background->name = "filter_container";
    background->x = layout_.left + layout_.width / 2;
    background->y = layout_.top + height_ / 2;
    platform::input::ignore_events(*background);
    panel_->insert(background);

    const float centre_x = layout_.left + layout_.width / 2;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& entry = entries_[i];
        // An id missing from the map counts as not chosen.
        const bool on = chosen_.contains(entry.id) && chosen_.at(entry.id);
        // Shapes are placed by their centres: row 0 lies 8 + 17.5 = 25.5 below the panel's top,
        // row 1 36 further down at 61.5.
        const float row_y =
            layout_.top + kMargin + static_cast<float>(i) * (kRowHeight + kGap) + kRowHeight / 2;

        auto row = RectShape::create(kRowWidth, kRowHeight, grey(on ? kChosenGrey : kOtherGrey));
        row->name = "filter_row";
        row->semantics = {.role = platform::display::Role::button, .chosen = on};
        row->x = centre_x;
        row->y = row_y;
        row->on_touch = [](const platform::input::TouchEvent&) { return true; };
        // The panel owns its rows, so a strong pointer in the handler would form a cycle and keep
        // the panel alive for good.
        row->on_tap = [weak = weak_from_this(), i](const platform::input::TapEvent&) {
            if (auto self = weak.lock())
                self->choose(i);
            return true;
        };
        panel_->insert(row);
        rows_.push_back(row);

        auto label =
            platform::display::Text::create(assets, {.text = entry.label,
                                                     .font = "RobotoCondensed-Bold",
                                                     .size = 14,
                                                     .align = platform::display::Align::center,
                                                     .color = {1, 1, 1, 1}});
        label->name = "filter_label";
        label->x = centre_x;
        label->y = row_y;
        panel_->insert(label);

        auto check = picture_or_blank(assets, "assets/img/spots/ico_check.png", 16, 16);
        check->name = "filter_check";
        // The check's centre lies 18 points inside the row's left edge, 145 - 18 = 127 left of the
        // middle.
        check->x = centre_x - kRowWidth / 2 + 18;
        check->y = row_y;
        check->alpha = on ? 1.0f : 0.0f;
        panel_->insert(check);
        checks_.push_back(check);
    }
    sliding_group_->insert(panel_);

    // These lines go into the sliding group, not into panel_, so they stay visible when the panel
    // is hidden. At the closed offset of -height_ they come to rest just under layout_.top, as the
    // list's upper border.
    const float lines_y = layout_.top + height_;
    auto black_line = RectShape::create(layout_.width, 1, {0, 0, 0, 1});
    black_line->name = "filter_line";
    black_line->x = centre_x;
    black_line->y = lines_y + 0.5f;
    sliding_group_->insert(black_line);
    auto light_line = RectShape::create(layout_.width, 1, grey(70));
    light_line->name = "filter_line";
    light_line->x = centre_x;
    light_line->y = lines_y + 1.5f;
    sliding_group_->insert(light_line);

    // The closed state is set directly, without a tween. It brings the panel's lower edge up to
    // layout_.top.
    sliding_group_->y = -height_;
    if (auto arrow = arrow_.lock())
        arrow->rotation = 180;
}

bool DropdownPanel::is_open() const {
    // Any offset other than 0 counts as closed, including one in mid-slide. The closed offset
    // can't be mistaken for 0, as the height is at least 16.
    return sliding_group_->y == 0;
}

void DropdownPanel::toggle() {
    // is_open() can't tell a moving panel from a closed one, so the direction is chosen only when
    // input is free.
    if (!app_.input_free())
        return;
    if (is_open())
        close();
    else
        open();
}

void DropdownPanel::choose(std::size_t index) {
    if (index >= entries_.size())
        return;
    auto& tweens = app_.clock().tweens;
    // Tweens of an earlier choice would go on colouring their row and check after the reset below,
    // leaving two rows looking chosen.
    for (const auto id : row_tweens_)
        tweens.cancel(id);
    row_tweens_.clear();
    // Ids are set to false, not erased, so tapping the sole chosen entry again rebuilds a map
    // equal to applied_ and close() sees no change.
    for (auto& [id, on] : chosen_)
        on = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->fill = grey(kOtherGrey);
        // The semantics switch at once, while the colour and the check follow by tween.
        rows_[i]->semantics.chosen = i == index;
        checks_[i]->alpha = 0;
    }
    chosen_[entries_[index].id] = true;
    // The highlight waits 100 and runs 300, ending at 400. The closing slide waits 150 and runs
    // 400, ending at 550, so the new choice is fully marked before the panel is gone.
    row_tweens_.push_back(services::colorTransition(app_.clock(), rows_[index],
                                                    {.from = rgb_grey(kOtherGrey),
                                                     .to = rgb_grey(kChosenGrey),
                                                     .time = kChooseMs,
                                                     .delay = kChooseDelayMs}));
    row_tweens_.push_back(app_.clock().tween_to(checks_[index], {.alpha = 1.0f},
                                                {.time = kChooseMs, .delay = kChooseDelayMs}));
    show_banner(true);
    toggle();
}

void DropdownPanel::open() {
    make_catchers();
    if (hooks_.opening)
        hooks_.opening();
    // Shown before the slide so that the rows come down with the group; closing hides the panel
    // only at its end.
    panel_->visible = true;
    plain_slide(true);
}

void DropdownPanel::close() {
    // Refusing comes before anything is changed: the catchers stay, applied_ keeps its value and
    // the panel remains open for another tap.
    if (!any_of_chosen()) {
        if (hooks_.alert)
            hooks_.alert(shell::kAlertTitle, app_.tr(must_choose_key_));
        return;
    }
    remove_catchers();
    // The comparison has to precede the assignment, which makes both maps equal. With applied_
    // already updated, the fetch hook can read the new choice from applied().
    const bool changed = chosen_ != applied_;
    applied_ = chosen_;
    if (!changed) {
        plain_slide(false);
        return;
    }
    if (hooks_.fetch)
        hooks_.fetch();
    const auto weak = weak_from_this();
    slide(
        -height_,
        [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->slide_hold_ = self->app_.hold_input();
            self->show_banner(true);
            if (self->list_cover_) {
                // The cover rests behind the list, so it must come forward before its fade can be
                // seen. The fade takes 200 of the slide's 400, so the list is already darkened
                // when refill swaps its rows.
                self->list_cover_->to_front();
                if (self->list_spinner_)
                    self->list_spinner_->start();
                self->app_.clock().tween_to(self->list_cover_, {.alpha = 1.0f},
                                            {.time = kCoverInMs});
            }
        },
        [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->turn_arrow(180);
            self->panel_->visible = false;
            // This path calls refill in place of the closed hook. The input hold is released after
            // it, so the rows are replaced while input is still held.
            if (self->hooks_.refill)
                self->hooks_.refill();
            self->slide_hold_.release();
        });
}

// Looks at the values because entries that were switched off stay in the map as false; a map with
// entries may still hold no choice.
bool DropdownPanel::any_of_chosen() const {
    for (const auto& [id, on] : chosen_)
        if (on)
            return true;
    return false;
}

// Slides without fetching. The banner goes away only when an opening slide has ended and returns
// as soon as a closing one starts, so it is absent only around the time the panel is fully down.
void DropdownPanel::plain_slide(bool opening) {
    const auto weak = weak_from_this();
    slide(
        opening ? 0.0f : -height_,
        [weak, opening] {
            auto self = weak.lock();
            if (!self)
                return;
            self->slide_hold_ = self->app_.hold_input();
            if (!opening)
                self->show_banner(true);
        },
        [weak, opening] {
            auto self = weak.lock();
            if (!self)
                return;
            if (opening) {
                self->show_banner(false);
            } else {
                self->panel_->visible = false;
                if (self->hooks_.closed)
                    self->hooks_.closed();
            }
            self->turn_arrow(opening ? 0.0f : 180.0f);
            self->slide_hold_.release();
        });
}

void DropdownPanel::slide(float target, std::function<void()> on_start,
                          std::function<void()> on_end) {
    // The id is kept so that the destructor can cancel a slide still running.
    slide_tween_ = app_.clock().tween_to(sliding_group_, {.y = target},
                                         {.time = kSlideMs,
                                          .delay = kSlideDelayMs,
                                          .easing = platform::anim::Easing::in_out_expo,
                                          .on_start = std::move(on_start),
                                          .on_complete = std::move(on_end)});
}

void DropdownPanel::turn_arrow(float degrees) {
    // The arrow belongs to the filter bar and is held weakly, so a bar that has gone is skipped.
    if (auto arrow = arrow_.lock())
        app_.clock().tween_to(arrow, {.rotation = degrees}, {.time = kArrowMs});
}

void DropdownPanel::show_banner(bool shown) const {
    if (hooks_.show_banner)
        hooks_.show_banner(shown);
}

// Turns an area given by its corner into a centre position: x 0 and width 320 give 160. The tap
// holds the panel weakly, since the panel owns the catcher.
std::shared_ptr<RectShape> DropdownPanel::make_catcher(Rect area) {
    auto catcher = platform::widgets::touch_catcher(
        {.width = area.width, .height = area.height, .on_tap = [weak = weak_from_this()] {
             if (auto self = weak.lock())
                 self->toggle();
         }});
    catcher->x = area.x + area.width / 2;
    catcher->y = area.y + area.height / 2;
    return catcher;
}

void DropdownPanel::make_catchers() {
    // Clears leftovers first, as overwriting the pointers would leave old catchers in their groups
    // with nothing here to remove them.
    remove_catchers();
    bar_catcher_ = make_catcher(layout_.bar_catcher);
    bar_catcher_->name = "filter_bar_catcher";
    // In front of the top bar's chrome, whose buttons would take the tap: while the panel is
    // open, a tap on the title bar only closes it. Nothing moves the screen meanwhile.
    app_.stage().root().insert(bar_catcher_);
    // list_area_ must have been set by attach_list_cover() or set_list_area() before opening, or
    // this catcher does not cover the list.
    list_catcher_ = make_catcher(list_area_);
    list_catcher_->name = "filter_list_catcher";
    sliding_group_->insert(list_catcher_);
}

// Can be called repeatedly: the pointers are null after the first call, and the destructor,
// close() and make_catchers() all rely on that.
void DropdownPanel::remove_catchers() {
    if (bar_catcher_)
        bar_catcher_->remove_self();
    if (list_catcher_)
        list_catcher_->remove_self();
    bar_catcher_.reset();
    list_catcher_.reset();
}

void DropdownPanel::attach_list_cover(Rect list_area,
                                      const std::shared_ptr<platform::widgets::Spinner>& spinner) {
    // Also sets the area for the list catcher. A second call replaces the earlier cover and stops
    // its spinner, so the screen can attach again after a new layout.
    list_area_ = list_area;
    if (list_cover_)
        list_cover_->remove_self();
    if (list_spinner_)
        list_spinner_->stop();
    list_spinner_ = spinner;
    list_cover_ = platform::display::Group::create();
    list_cover_->name = "list_cover";
    auto shade = RectShape::create(list_area.width, list_area.height + 1, {0, 0, 0, 0.95f});
    shade->x = list_area.x + list_area.width / 2;
    shade->y = list_area.y + (list_area.height + 1) / 2;
    list_cover_->insert(shade);
    if (spinner) {
        spinner->x = shade->x;
        spinner->y = shade->y;
        list_cover_->insert(spinner);
    }
    list_cover_->alpha = 0;
    // Index 0 is the back of the group, so the transparent cover lies behind the list until a
    // changed choice brings it forward.
    sliding_group_->insert(0, list_cover_);
}

void DropdownPanel::fade_cover_out(double delay_ms, std::function<void()> done) {
    // Without a cover there is nothing to wait for: done runs at once and delay_ms is ignored.
    if (!list_cover_) {
        if (done)
            done();
        return;
    }
    const auto weak = weak_from_this();
    app_.clock().tween_to(
        list_cover_, {.alpha = 0.0f},
        {.time = kCoverOutMs, .delay = delay_ms, .on_complete = [weak, done = std::move(done)] {
             // If the panel is destroyed before the fade ends, done is dropped with it.
             auto self = weak.lock();
             if (!self)
                 return;
             self->list_cover_->to_back();
             if (self->list_spinner_)
                 self->list_spinner_->stop(); // hidden, it would wake the app for nothing
             if (done)
                 done();
         }});
}

} // namespace guide::common
