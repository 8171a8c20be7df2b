#pragma once
// A vertical list of rows of given heights that draws rows only when they come near sight.
// The caller keeps each row's data by index (0 for the first row) and fills a row's group when
// the render callback asks; rows well out of sight are freed and drawn again when they come
// back, so the display objects that exist stay bounded whatever the row count. Rows are
// appended, deleted one at a time (the rows below move up and take the lower indices) or all
// at once.
//
// Row touches are reported as pressed, released (a clean tap), swiped left or right, and
// cancelled (the list scrolled, or the touch was cancelled). Every touch on the list is
// consumed. A touch that lands while the list glides fast only halts it. Touches passed on by
// a row's child with `take_touch` scroll the list but never press or release the row: the
// child acts on its own clean tap (see scrolling_view.hpp and `last_phase`).

#include "platform/widgets/scrolling_view.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace platform::widgets {

enum class RowPhase { pressed, released, swiped_left, swiped_right, cancelled };

const char* to_string(RowPhase phase);

/// Asks for a row's look: fill `row`, whose origin is the row's top-left corner.
struct RowRenderEvent {
    std::size_t index;
    display::Group& row;
    float width;
    float height;
};

struct RowTouchEvent {
    RowPhase phase;
    std::size_t index;
    /// The row's group, null when the row is not drawn at the moment.
    display::GroupPtr row;
    float x = 0; ///< where the finger is, in root points
    float y = 0;
};

struct RowOptions {
    float height = 44;
    /// The row's background while not pressed and while pressed; none draws nothing.
    std::optional<display::Color> color;
    std::optional<display::Color> pressed_color;
};

struct TableViewOptions {
    float width = 320;
    float height = 480;
    /// Empty space above the first row and below the last.
    float top_padding = 0;
    float bottom_padding = 0;
    float friction = 0.972f;
    bool momentum = true;
    bool locked = false;
    std::optional<display::Color> background;
    std::function<void(const RowRenderEvent&)> on_row_render;
    std::function<void(const RowTouchEvent&)> on_row_touch;
    /// Told once of each row that will come near sight soon (within `ahead_margin` beyond
    /// the rows drawn, nearest first), so that its pictures can be made ready before it is
    /// drawn. It must not change the list.
    std::function<void(std::size_t index)> on_row_ahead;
    ScrollListener on_scroll;
};

class TableView final : public ScrollingView {
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<TableView> create(Runtime& runtime, TableViewOptions options);
    TableView(Key, Runtime& runtime, TableViewOptions options);

    /// Rows drawn this far beyond the view's edges; rows further than `free_margin` are freed.
    static constexpr float render_margin = 120;
    static constexpr float free_margin = 480;
    /// How far beyond the drawn rows the rows told of ahead reach.
    static constexpr float ahead_margin = 1200;

    /// Appends a row; it is drawn at once when it lies near sight.
    void insert_row(const RowOptions& options);
    /// Removes a row; the rows below move up by its height and their indices drop by one.
    void delete_row(std::size_t index);
    void delete_all_rows();

    [[nodiscard]] std::size_t row_count() const { return rows_.size(); }
    [[nodiscard]] float row_height(std::size_t index) const;
    /// The top of a row in content coordinates (padding included).
    [[nodiscard]] double row_top(std::size_t index) const;
    /// The group of a drawn row, null when the row is not drawn now.
    [[nodiscard]] display::GroupPtr row_group(std::size_t index) const;
    /// The index of a drawn row's group (or of an object inside it).
    [[nodiscard]] std::optional<std::size_t> index_of(const display::DisplayObject& object) const;
    /// How many rows are drawn now.
    [[nodiscard]] std::size_t drawn_row_count() const { return drawn_.size(); }
    /// The row under a root point, if any.
    [[nodiscard]] std::optional<std::size_t> row_at(display::Point root_point) const;

    void scroll_to_top(double time_ms);
    /// Scrolls so that content point `y` is at the view's top (as far as the limits allow).
    void scroll_to_offset(float y, double time_ms);
    /// Scrolls so that the row's top is at the view's top (as far as the limits allow).
    void scroll_to_index(std::size_t index, double time_ms);
    [[nodiscard]] float content_height() const;

    std::function<void(const RowRenderEvent&)> on_row_render;
    std::function<void(const RowTouchEvent&)> on_row_touch;
    std::function<void(std::size_t index)> on_row_ahead;

private:
    struct Row {
        double top; // from the first row's top
        float height;
        std::uint32_t style;
    };
    struct Style {
        std::optional<display::Color> color;
        std::optional<display::Color> pressed_color;
    };
    struct DrawnRow {
        display::GroupPtr group;
        std::shared_ptr<display::RectShape> background;
    };

    void touch_pressed(const input::TouchEvent& event) override;
    void drag_started() override;
    bool swiped(const input::TouchEvent& event, float dx, float dy) override;
    void touch_released(const input::TouchEvent& event) override;
    void touch_cancelled() override;
    void offset_changed() override;

    void update_rows();
    void tell_rows_ahead(std::size_t first_drawn, std::size_t end_drawn);
    void draw_row(std::size_t index);
    void free_row(std::map<std::size_t, DrawnRow>::iterator row);
    void show_pressed(std::size_t index, bool pressed);
    void report(RowPhase phase, std::size_t index, display::Point at);
    void end_press(RowPhase phase, display::Point at);
    void update_extent();
    [[nodiscard]] double rows_height() const;

    float top_padding_;
    float bottom_padding_;
    std::vector<Row> rows_;
    std::vector<Style> styles_;
    std::map<std::size_t, DrawnRow> drawn_;
    /// Rows already told of ahead, by index.
    std::vector<bool> told_ahead_;
    std::optional<std::size_t> pressed_row_;
    bool updating_ = false;
};

} // namespace platform::widgets
