/*
 * Keeps a light record of every row (top, height, look) and builds display groups just for the
 * rows around the visible window. Inserting, deleting and scrolling all end in one pass that frees
 * far rows, draws near ones and then announces those further on. Row tops are stored without the
 * top padding, which is added when a group is placed and taken off when a point or scroll offset
 * is turned into a row position. Touch hooks share a single pressed row, and whichever hook ends
 * the press first clears it.
 */
#include "platform/widgets/table_view.hpp"

#include "platform/runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform::widgets {

using display::Point;

const char* to_string(RowPhase phase) {
    switch (phase) {
    case RowPhase::pressed:
        return "pressed";
    case RowPhase::released:
        return "released";
    case RowPhase::swiped_left:
        return "swipeLeft";
    case RowPhase::swiped_right:
        return "swipeRight";
    case RowPhase::cancelled:
        return "cancelled";
    }
    return "?";
}

std::shared_ptr<TableView> TableView::create(Runtime& runtime, TableViewOptions options) {
    auto table = std::make_shared<TableView>(Key{}, runtime, std::move(options));
    // Attaching waits until the shared pointer exists, so it can't move into the constructor if it
    // needs one.
    table->attach();
    return table;
}

TableView::TableView(Key, Runtime& runtime, TableViewOptions options)
    : ScrollingView(runtime, options.width, options.height,
                    ScrollerOptions{.horizontal = false,
                                    .vertical = true,
                                    .friction = options.friction,
                                    .momentum = options.momentum},
                    options.background),
      on_row_render(std::move(options.on_row_render)),
      on_row_touch(std::move(options.on_row_touch)), on_row_ahead(std::move(options.on_row_ahead)),
      top_padding_(options.top_padding), bottom_padding_(options.bottom_padding) {
    on_scroll = std::move(options.on_scroll);
    semantics.role = display::Role::list;
    set_locked(options.locked);
    update_extent();
}

// Tops are running sums, so the last row alone gives the total. This holds only while each change
// of rows keeps the tops contiguous.
double TableView::rows_height() const {
    return rows_.empty() ? 0.0 : rows_.back().top + rows_.back().height;
}

float TableView::content_height() const {
    return top_padding_ + static_cast<float>(rows_height()) + bottom_padding_;
}

float TableView::row_height(std::size_t index) const {
    return index < rows_.size() ? rows_[index].height : 0.0f;
}

double TableView::row_top(std::size_t index) const {
    return index < rows_.size() ? top_padding_ + rows_[index].top : 0.0;
}

void TableView::update_extent() {
    set_content_size(view_width(), content_height());
}

void TableView::insert_row(const RowOptions& options) {
    const Style style{options.color, options.pressed_color};
    // Rows nearly always share one look; keep one entry per run of equal looks.
    if (styles_.empty() || styles_.back().color != style.color ||
        styles_.back().pressed_color != style.pressed_color) {
        styles_.push_back(style);
    }
    // The total is read before the row is added, so it becomes the new row's top: after two rows
    // of 44 the third starts at 88. Negative heights become 0, which keeps the tops in ascending
    // order for the binary searches.
    rows_.push_back(Row{rows_height(), std::max(0.0f, options.height),
                        static_cast<std::uint32_t>(styles_.size() - 1)});
    update_extent();
    update_rows();
}

void TableView::delete_row(std::size_t index) {
    if (index >= rows_.size())
        return;
    // The group must go while the drawn rows are still keyed by the old indices.
    if (const auto drawn = drawn_.find(index); drawn != drawn_.end())
        free_row(drawn);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    told_ahead_.clear(); // the indices moved; telling a row twice costs a lookup
    for (std::size_t i = index; i < rows_.size(); ++i)
        rows_[i].top = i == 0 ? 0.0 : rows_[i - 1].top + rows_[i - 1].height;

    // Map keys can't be changed in place, so the drawn rows are moved into a new map. Deleting row
    // 2 turns drawn rows 3 and 4 into 2 and 3, placed by the tops just recomputed; their groups
    // are kept and not rendered again.
    std::map<std::size_t, DrawnRow> moved;
    for (auto& [i, row] : drawn_) {
        const std::size_t now = i > index ? i - 1 : i;
        row.group->y = static_cast<float>(top_padding_ + rows_[now].top);
        moved.emplace(now, std::move(row));
    }
    drawn_ = std::move(moved);
    if (pressed_row_) {
        if (*pressed_row_ == index) {
            // The press ends without a report: a later release or cancel finds no pressed row and
            // returns early.
            pressed_row_.reset();
        } else if (*pressed_row_ > index) {
            --*pressed_row_;
        }
    }
    update_extent();
    // Rows that moved up may now be near enough to draw.
    update_rows();
}

void TableView::delete_all_rows() {
    while (!drawn_.empty())
        free_row(drawn_.begin());
    rows_.clear();
    rows_.shrink_to_fit();
    told_ahead_.clear();
    // Rows refer to looks by position in this list, so it is emptied only together with them.
    styles_.clear();
    pressed_row_.reset();
    // Halts a glide still under way before the extent shrinks and the list jumps to the top.
    scroller_->stop();
    update_extent();
    scroller_->scroll_to({0, 0}, 0);
}

display::GroupPtr TableView::row_group(std::size_t index) const {
    const auto found = drawn_.find(index);
    return found == drawn_.end() ? nullptr : found->second.group;
}

// Climbs from the object to its ancestor directly under the content, then looks for the drawn row
// that owns that group. An object outside the content runs out of parents and gives no index.
std::optional<std::size_t> TableView::index_of(const display::DisplayObject& object) const {
    const display::DisplayObject* at = &object;
    while (at != nullptr && at->parent() != &content())
        at = at->parent();
    if (at == nullptr)
        return std::nullopt;
    for (const auto& [index, row] : drawn_) {
        if (row.group.get() == at)
            return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> TableView::row_at(Point root_point) const {
    if (!contains(root_point))
        return std::nullopt;
    const Point local = content().world_transform().inverse().apply(root_point);
    const double y = local.y - top_padding_;
    if (y < 0 || y >= rows_height())
        return std::nullopt;
    // Binary search for the first row whose bottom lies below y. A bottom edge belongs to the next
    // row: with rows of 44, y = 43.9 is row 0 and y = 44 is row 1. Rows of no height are never
    // hit.
    const auto found = std::partition_point(rows_.begin(), rows_.end(),
                                            [y](const Row& r) { return r.top + r.height <= y; });
    if (found == rows_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - rows_.begin());
}

void TableView::scroll_to_top(double time_ms) {
    scroller_->scroll_to({0, 0}, time_ms);
}

void TableView::scroll_to_offset(float y, double time_ms) {
    scroller_->scroll_to({0, y}, time_ms);
}

void TableView::scroll_to_index(std::size_t index, double time_ms) {
    if (index >= rows_.size())
        return;
    scroller_->scroll_to({0, static_cast<float>(row_top(index))}, time_ms);
}

void TableView::offset_changed() {
    update_rows();
}

void TableView::update_rows() {
    if (updating_)
        return; // a render callback that inserts rows: the running pass draws them
    updating_ = true;
    const double offset = scroll_offset().y;
    // The four limits are in the rows' own coordinates, hence the padding taken off. Freeing
    // reaches further out than drawing, so small scrolls back and forth don't free and redraw the
    // same rows.
    const double near_top = offset - render_margin - top_padding_;
    const double near_bottom = offset + view_height() + render_margin - top_padding_;
    const double far_top = offset - free_margin - top_padding_;
    const double far_bottom = offset + view_height() + free_margin - top_padding_;

    for (auto it = drawn_.begin(); it != drawn_.end();) {
        // Step on before freeing, since erasing a map entry invalidates its iterator.
        const auto current = it++;
        const Row& row = rows_[current->first];
        if (row.top + row.height < far_top || row.top > far_bottom)
            free_row(current);
    }
    // With rows of 44, no padding, a view 480 high and an offset of 1000, the near limits are 880
    // and 1600: rows 19 to 36 get drawn, and rows already drawn stay if they lie within 11 to 44.
    auto first = std::partition_point(rows_.begin(), rows_.end(), [near_top](const Row& r) {
        return r.top + r.height < near_top;
    });
    const auto first_near = static_cast<std::size_t>(first - rows_.begin());
    std::size_t index = first_near;
    // The row count is read again at each step, so rows appended by a render callback are reached
    // in this same pass.
    for (; index < rows_.size() && rows_[index].top <= near_bottom; ++index) {
        if (!drawn_.contains(index))
            draw_row(index);
    }
    tell_rows_ahead(first_near, index);
    updating_ = false;
}

void TableView::tell_rows_ahead(std::size_t first_drawn, std::size_t end_drawn) {
    if (!on_row_ahead || rows_.empty())
        return;
    // Growing keeps the flags already set and marks new rows as not yet told.
    told_ahead_.resize(rows_.size(), false);
    const auto tell = [this](std::size_t index) {
        if (told_ahead_[index] || drawn_.contains(index))
            return; // a row still drawn above has its pictures
        told_ahead_[index] = true;
        const auto ahead = on_row_ahead;
        ahead(index);
    };
    // Below first, where a list is read towards, then above.
    const double below = end_drawn < rows_.size() ? rows_[end_drawn].top + ahead_margin : 0;
    // The reach is measured from the top of the first row past the drawn ones. If that is row 37
    // of height 44, at 1628, rows with tops up to 2828 are told, that is 37 to 64.
    for (std::size_t i = end_drawn; i < rows_.size() && rows_[i].top <= below; ++i)
        tell(i);
    if (first_drawn == 0 || first_drawn > rows_.size())
        return;
    const double above = rows_[first_drawn - 1].top + rows_[first_drawn - 1].height - ahead_margin;
    // The index is tested and then lowered, so the walk starts just above the first near row, can
    // still reach row 0 and doesn't wrap the unsigned index.
    for (std::size_t i = first_drawn; i-- > 0 && rows_[i].top + rows_[i].height >= above;)
        tell(i);
}

void TableView::draw_row(std::size_t index) {
    const Row row = rows_[index];
    const Style& style = styles_[row.style];
    DrawnRow drawn{display::Group::create(), nullptr};
    // A row is one item to hear, named by its texts; a screen may make it something else.
    drawn.group->semantics.role = display::Role::list_item;
    drawn.group->x = 0;
    drawn.group->y = static_cast<float>(top_padding_ + row.top);
    // A row with just a pressed colour still gets a background, transparent at first, so that
    // there is a shape to colour on a press.
    if (style.color || style.pressed_color) {
        drawn.background = display::RectShape::create(
            view_width(), row.height, style.color.value_or(display::Color{0, 0, 0, 0}));
        drawn.background->anchor_x = 0;
        drawn.background->anchor_y = 0;
        drawn.group->insert(drawn.background);
    }
    content().insert(drawn.group);
    const auto group = drawn.group;
    // The row is recorded before the render callback runs, so the callback can already find its
    // group by index. The separate group pointer is needed because the record is moved from here.
    drawn_.emplace(index, std::move(drawn));
    // A row freed during a press and drawn again gets its pressed look back.
    if (pressed_row_ == index)
        show_pressed(index, true);
    if (on_row_render) {
        const auto render = on_row_render;
        render(RowRenderEvent{index, *group, view_width(), row.height});
    }
}

void TableView::free_row(std::map<std::size_t, DrawnRow>::iterator row) {
    row->second.group->remove_self();
    drawn_.erase(row);
}

void TableView::show_pressed(std::size_t index, bool pressed) {
    const auto found = drawn_.find(index);
    if (found == drawn_.end() || !found->second.background)
        return;
    const Style& style = styles_[rows_[index].style];
    const display::Color normal = style.color.value_or(display::Color{0, 0, 0, 0});
    // Without a pressed colour the row keeps its normal one.
    found->second.background->fill = pressed ? style.pressed_color.value_or(normal) : normal;
}

void TableView::report(RowPhase phase, std::size_t index, Point at) {
    if (!on_row_touch)
        return;
    // Calling a copy lets the handler replace the callback member while it runs.
    const auto handler = on_row_touch;
    handler(RowTouchEvent{phase, index, row_group(index), at.x, at.y});
}

void TableView::end_press(RowPhase phase, Point at) {
    if (!pressed_row_)
        return;
    const std::size_t index = *pressed_row_;
    // Cleared before the handler runs, so a press gets at most one ending: after a drag has
    // cancelled it, the later release reports nothing.
    pressed_row_.reset();
    show_pressed(index, false);
    report(phase, index, at);
}

void TableView::touch_pressed(const input::TouchEvent& event) {
    const auto index = row_at({event.x, event.y});
    if (!index)
        return;
    pressed_row_ = index;
    show_pressed(*index, true);
    report(RowPhase::pressed, *index, {event.x, event.y});
}

void TableView::drag_started() {
    end_press(RowPhase::cancelled, {});
}

bool TableView::swiped(const input::TouchEvent& event, float dx, float dy) {
    // Only a mainly sideways movement counts: (-60, 20) is a left swipe, while (20, -60) and an
    // exact diagonal are refused and leave the press as it was.
    if (std::abs(dx) <= std::abs(dy))
        return false;
    end_press(dx < 0 ? RowPhase::swiped_left : RowPhase::swiped_right, {event.x, event.y});
    return true;
}

void TableView::touch_released(const input::TouchEvent& event) {
    end_press(RowPhase::released, {event.x, event.y});
}

void TableView::touch_cancelled() {
    end_press(RowPhase::cancelled, {});
}

} // namespace platform::widgets
