#pragma once
// The drop-down choice panel of the list screens: a column of 290 x 35 rows under a filter
// bar, the chosen one darker and checked, that slides down with the list beneath it and up
// again. While it is open two invisible catchers (over the bars above and over the list)
// close it on a tap. Closing with a new choice hands over to the screen to fetch and refill
// under the list's cover; closing without one is a plain slide.
//
// Everything it moves lives in the screen's `sliding_group`, which the screen keeps behind
// its bars: the panel sits at the group's top, the list under it. The group rests at offset 0
// while the panel is open and at minus the panel's height while it is closed.

#include "guide/content/selection_filter.hpp"
#include "guide/shell/app.hpp"
#include "platform/anim/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/widgets/spinner.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guide::common {

/// One choice of the panel, in the order shown.
struct DropdownEntry {
    int id = 0;
    std::string label;
};

/// Where the panel and its catchers lie.
struct DropdownLayout {
    /// The visible area's left edge and width, in the screen's coordinates.
    float left = 0;
    float width = 320;
    /// The panel's top while open: the filter bar's bottom, in the screen's coordinates
    /// (the sliding group's coordinates at offset 0).
    float top = 0;
    /// The catcher over the bars above the panel, in the screen's coordinates.
    platform::display::Rect bar_catcher;
};

/// What the owning screen does at the panel's points.
struct DropdownHooks {
    /// The panel starts to open (the spots list hides its "No POI" text).
    std::function<void()> opening;
    /// The choice changed on closing: fetch the new rows, before the slide.
    std::function<void()> fetch;
    /// The closing slide of a changed choice ended: put the new rows into the list.
    std::function<void()> refill;
    /// A plain closing slide ended.
    std::function<void()> closed;
    /// Shows or hides the screen's banner strip, if it has one.
    std::function<void(bool shown)> show_banner;
    /// Shows an informing alert with the title and message (one "OK" button).
    std::function<void(const std::string& title, const std::string& message)> alert;
};

class DropdownPanel : public std::enable_shared_from_this<DropdownPanel> {
public:
    /// Grey levels of the rows and of the panel background, out of 255.
    static constexpr float kChosenGrey = 21;
    static constexpr float kOtherGrey = 31;
    static constexpr float kBackgroundGrey = 40;
    static constexpr float kRowWidth = 290;
    static constexpr float kRowHeight = 35;
    static constexpr double kSlideDelayMs = 150;
    static constexpr double kSlideMs = 400;
    static constexpr double kArrowMs = 190;

    /// 8 + 8 + 35 n + (n - 1) points for n entries.
    [[nodiscard]] static float height_for(std::size_t entries);

    /// Builds the panel, hidden and closed, into `sliding_group`, and sets the group's offset
    /// to the closed one. `chosen` gives the starting choice, which is also the applied one.
    /// `must_choose_key` is the translation key of the alert refusing to close with nothing
    /// chosen. `arrow` is the filter bar's small arrow, turned 180 degrees while closed.
    static std::shared_ptr<DropdownPanel>
    create(shell::App& app, const platform::display::GroupPtr& sliding_group, DropdownLayout layout,
           std::vector<DropdownEntry> entries, content::SelectionMap chosen,
           std::string must_choose_key, const platform::display::ObjectPtr& arrow,
           DropdownHooks hooks);
    ~DropdownPanel();
    DropdownPanel(const DropdownPanel&) = delete;
    DropdownPanel& operator=(const DropdownPanel&) = delete;

    [[nodiscard]] float height() const { return height_; }
    /// Open when the sliding group rests at offset 0.
    [[nodiscard]] bool is_open() const;
    /// Whether the panel is shown (from the start of opening to the end of closing).
    [[nodiscard]] bool shown() const { return panel_->visible; }

    /// Opens the panel when closed, closes it when open; nothing while a move or slide runs
    /// (`App::input_free`). The spots list's `change_sub_categ`.
    void toggle();
    /// The tap on row `index`: it becomes the only chosen row, then the panel closes.
    void choose(std::size_t index);

    [[nodiscard]] const content::SelectionMap& chosen() const { return chosen_; }
    [[nodiscard]] const content::SelectionMap& applied() const { return applied_; }

    /// Makes the list's cover (`list_cover`) over `list_area` (sliding group coordinates, one
    /// point taller), transparent and behind the list. `spinner`, when given, sits in its
    /// centre and turns only while the cover shows.
    void attach_list_cover(platform::display::Rect list_area,
                           const std::shared_ptr<platform::widgets::Spinner>& spinner);
    [[nodiscard]] const platform::display::GroupPtr& list_cover() const { return list_cover_; }
    /// After `delay_ms`, fades the cover out over 300 ms, puts it back behind the list and
    /// then runs `done`.
    void fade_cover_out(double delay_ms, std::function<void()> done);

    /// The list's area in the sliding group's coordinates, which the list catcher covers.
    void set_list_area(platform::display::Rect list_area) { list_area_ = list_area; }

    [[nodiscard]] const platform::display::GroupPtr& panel() const { return panel_; }
    [[nodiscard]] const std::vector<std::shared_ptr<platform::display::RectShape>>& rows() const {
        return rows_;
    }

private:
    DropdownPanel(shell::App& app, platform::display::GroupPtr sliding_group, DropdownLayout layout,
                  std::vector<DropdownEntry> entries, content::SelectionMap chosen,
                  std::string must_choose_key, const platform::display::ObjectPtr& arrow,
                  DropdownHooks hooks);

    void build();
    void open();
    void close();
    void make_catchers();
    void remove_catchers();
    void plain_slide(bool opening);
    void slide(float target, std::function<void()> on_start, std::function<void()> on_end);
    void turn_arrow(float degrees);
    void show_banner(bool shown) const;
    [[nodiscard]] bool any_of_chosen() const;
    [[nodiscard]] std::shared_ptr<platform::display::RectShape>
    make_catcher(platform::display::Rect area);

    shell::App& app_;
    platform::display::GroupPtr sliding_group_;
    DropdownLayout layout_;
    std::vector<DropdownEntry> entries_;
    content::SelectionMap chosen_;
    content::SelectionMap applied_;
    std::string must_choose_key_;
    std::weak_ptr<platform::display::DisplayObject> arrow_;
    DropdownHooks hooks_;
    float height_ = 0;

    platform::display::GroupPtr panel_;
    std::vector<std::shared_ptr<platform::display::RectShape>> rows_;
    std::vector<platform::display::ObjectPtr> checks_;
    std::vector<platform::anim::TweenId> row_tweens_;
    platform::display::GroupPtr list_cover_;
    std::shared_ptr<platform::widgets::Spinner> list_spinner_;
    platform::display::Rect list_area_;
    std::shared_ptr<platform::display::RectShape> bar_catcher_;
    std::shared_ptr<platform::display::RectShape> list_catcher_;
    std::optional<platform::anim::TweenId> slide_tween_;
    /// Out from the start of a slide to its end: the keys wait for the panel.
    shell::InputHold slide_hold_;
};

} // namespace guide::common
