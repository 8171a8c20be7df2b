#include "platform/display/text.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/table_view.hpp"
#include "widget_fixture.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace platform::widgets {
namespace {

using input::TouchPhase;

// A 320 x 400 list whose top is at y = 40, rows 50 high.
class TableViewTest : public testing::WidgetTest {
protected:
    std::shared_ptr<TableView> make(std::size_t rows, TableViewOptions options = {}) {
        options.width = 320;
        options.height = 400;
        options.on_row_render = [this](const RowRenderEvent& e) {
            rendered.push_back(e.index);
            EXPECT_FLOAT_EQ(e.width, 320);
            auto label = display::Text::create(runtime().assets(),
                                               {.text = "row " + std::to_string(e.index)});
            label->name = "label";
            e.row.insert(label);
            if (with_buttons)
                e.row.insert(make_child_button(e.index));
        };
        options.on_row_touch = [this](const RowTouchEvent& e) {
            phases.push_back(std::string(to_string(e.phase)) + " " + std::to_string(e.index));
        };
        auto table = TableView::create(runtime(), std::move(options));
        table->x = 160;
        table->y = 240;
        root().insert(table);
        table_ = table;
        for (std::size_t i = 0; i < rows; ++i)
            table->insert_row({.height = 50});
        return table;
    }

    // A 60 x 30 button at the row's right that hands its touches to the list, telling a clean
    // tap from a drag by the list's last phase, as the spots list's map button does.
    std::shared_ptr<Button> make_child_button(std::size_t index) {
        auto button = Button::create(runtime(),
                                     {.image = "assets/img/button.png", .width = 60, .height = 30});
        button->x = 280;
        button->y = 25;
        button->on_event = [this, index](const ButtonEvent& e) {
            const auto table = table_.lock();
            if (e.phase() == TouchPhase::ended && table->last_phase() == TouchPhase::began) {
                child_taps.push_back(index);
                return;
            }
            child_phases.push_back(input::to_string(e.phase()));
            table->take_touch(e.touch);
        };
        return button;
    }

    std::string label_of(const TableView& table, std::size_t index) {
        const auto row = table.row_group(index);
        if (!row)
            return "";
        for (const auto& child : row->children()) {
            if (child->name == "label")
                return static_cast<display::Text&>(*child).text();
        }
        return "";
    }

    std::vector<std::size_t> rendered;
    std::vector<std::string> phases;
    std::vector<std::string> child_phases;
    std::vector<std::size_t> child_taps;
    bool with_buttons = false;
    std::weak_ptr<TableView> table_;
};

TEST_F(TableViewTest, DrawsOnlyRowsNearSightAndFreesThemOutOfIt) {
    const auto table = make(10'000);
    // 400 points of view and 120 below it: rows 0 to 10.
    EXPECT_EQ(table->drawn_row_count(), 11u);
    EXPECT_EQ(*std::max_element(rendered.begin(), rendered.end()), 10u);
    EXPECT_EQ(table->content().children().size(), 11u);

    table->scroll_to_index(5'000, 0);
    EXPECT_TRUE(table->row_group(5'000));
    EXPECT_FALSE(table->row_group(0)); // far above: freed
    EXPECT_LE(table->drawn_row_count(), 30u);
    EXPECT_EQ(label_of(*table, 5'000), "row 5000");

    // Dragging up by 300 points (resting before the lift, so nothing glides) keeps rows
    // within the free margin and draws those coming in.
    rendered.clear();
    drag(160, 400, 160, 100, 10, false);
    frames(5);
    touch(TouchPhase::ended, 160, 100);
    EXPECT_FALSE(table->scrolling());
    EXPECT_TRUE(table->row_group(5'000));
    EXPECT_FALSE(rendered.empty());
    EXPECT_LE(table->drawn_row_count(), 30u);

    // Back at the top, the first rows are drawn afresh.
    rendered.clear();
    table->scroll_to_top(0);
    EXPECT_TRUE(table->row_group(0));
    EXPECT_NE(std::find(rendered.begin(), rendered.end(), 0u), rendered.end());
    EXPECT_FALSE(table->row_group(5'000));
}

TEST_F(TableViewTest, TellsOfRowsAheadOnceEachNearestFirstBelowThenAboveWithoutDrawingThem) {
    std::vector<std::size_t> ahead;
    const auto table = make(200, {.on_row_ahead = [&](std::size_t i) { ahead.push_back(i); }});
    // Rows 0 to 10 are drawn; the 1200 points below the next row's top hold rows 11 to 35.
    std::vector<std::size_t> expected;
    for (std::size_t i = 11; i <= 35; ++i)
        expected.push_back(i);
    EXPECT_EQ(ahead, expected);
    EXPECT_FALSE(table->row_group(11));

    // Far down, the rows ahead are those on both sides of the drawn ones, each told once,
    // the next ones below first; a row drawn meanwhile is not told again.
    ahead.clear();
    table->scroll_to_index(100, 0); // rows 97 to 110 drawn
    ASSERT_TRUE(table->row_group(97));
    ASSERT_TRUE(table->row_group(110));
    ASSERT_FALSE(table->row_group(96));
    ASSERT_FALSE(table->row_group(111));
    ASSERT_FALSE(ahead.empty());
    EXPECT_EQ(ahead.front(), 111u);
    const auto at = [&](std::size_t i) { return std::find(ahead.begin(), ahead.end(), i); };
    EXPECT_NE(at(96), ahead.end());
    EXPECT_NE(at(72), ahead.end()); // 1200 points above row 96's bottom
    EXPECT_EQ(at(71), ahead.end());
    EXPECT_LT(at(135), at(96));
    EXPECT_EQ(std::set<std::size_t>(ahead.begin(), ahead.end()).size(), ahead.size());
    for (const std::size_t i : ahead)
        EXPECT_TRUE(i < 97 || i > 110) << i;
    ahead.clear();
    table->scroll_to_offset(static_cast<float>(table->row_top(100)) + 60, 0);
    EXPECT_EQ(ahead, std::vector<std::size_t>{136}); // the one row that came within reach
}

TEST_F(TableViewTest, RowPhasesOfATapADragAndASwipe) {
    const auto table = make(30);
    tap(100, 70); // row 0 spans 40..90
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 0", "released 0"}));
    EXPECT_EQ(table->last_phase(), TouchPhase::ended);

    phases.clear();
    drag(100, 300, 100, 150, 10);
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 5", "cancelled 5"}));
    EXPECT_GT(table->scroll_offset().y, 100);

    phases.clear();
    frames(120); // let the glide end
    const float offset = table->scroll_offset().y;
    drag(200, 300, 120, 305, 4);
    drag(100, 300, 180, 298, 4);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, offset); // a swipe does not scroll
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_EQ(phases[1].substr(0, 10), "swipeLeft ");
    EXPECT_EQ(phases[3].substr(0, 11), "swipeRight ");
}

TEST_F(TableViewTest, ShortWanderWithinTheSlopStillReleasesTheRow) {
    const auto table = make(30);
    touch(TouchPhase::began, 100, 120);
    frames(1);
    touch(TouchPhase::moved, 106, 127);
    EXPECT_EQ(table->last_phase(), TouchPhase::began); // a move within the slop does not count
    touch(TouchPhase::ended, 106, 127);
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 1", "released 1"}));
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 0);
}

TEST_F(TableViewTest, DragStartingOnAPassingChildScrollsTheListAndCancelsTheChild) {
    with_buttons = true;
    const auto table = make(30);
    // Row 2 spans 140..190; its button is centred at (280, 165).
    drag(280, 165, 280, 40, 10);
    EXPECT_TRUE(phases.empty()); // the row is neither pressed nor released
    EXPECT_GT(table->scroll_offset().y, 100);
    // The child passed its phases until the list took over, then heard it was cancelled.
    ASSERT_GE(child_phases.size(), 2u);
    EXPECT_EQ(child_phases.front(), "began");
    EXPECT_EQ(child_phases.back(), "cancelled");
    EXPECT_TRUE(child_taps.empty());
    EXPECT_EQ(table->last_phase(), TouchPhase::ended);

    // A clean tap on a child: the child acts, the row is not released.
    frames(120);
    child_phases.clear();
    const auto child_row = table->row_at({100, 165});
    ASSERT_TRUE(child_row);
    tap(280, 165);
    EXPECT_EQ(child_taps, std::vector<std::size_t>{*child_row});
    EXPECT_EQ(child_phases, std::vector<std::string>{"began"});
    EXPECT_TRUE(phases.empty());
}

TEST_F(TableViewTest, ChildThatHandsOverInTheMiddleOfItsTouch) {
    const auto table = make(30);
    const auto row = table->row_group(3);
    ASSERT_TRUE(row);
    // A row cell of its own that passes the touch on only once it has gone 10 points up or down.
    auto cell = display::RectShape::create(320, 50, {1, 1, 1, 0.2f});
    cell->anchor_x = 0;
    cell->anchor_y = 0;
    std::vector<std::string> cell_phases;
    cell->on_touch = [&](const input::TouchEvent& e) {
        cell_phases.push_back(input::to_string(e.phase));
        if (e.phase == TouchPhase::began)
            e.set_focus(cell);
        if (std::abs(e.y - e.y_start) > 10)
            table->take_touch(e);
        return true;
    };
    row->insert(cell);
    drag(100, 215, 100, 60, 8); // row 3 spans 190..240
    EXPECT_GT(table->scroll_offset().y, 100);
    EXPECT_EQ(cell_phases.back(), "cancelled");
    EXPECT_TRUE(phases.empty());
}

TEST_F(TableViewTest, DeletingAMiddleRowMovesTheRowsBelowUp) {
    const auto table = make(6);
    const auto old_fourth = table->row_group(3);
    table->delete_row(2);
    EXPECT_EQ(table->row_count(), 5u);
    EXPECT_FLOAT_EQ(table->content_height(), 250);
    // The former fourth row is the third now, one row higher, still showing its own content.
    EXPECT_EQ(table->row_group(2), old_fourth);
    EXPECT_FLOAT_EQ(old_fourth->y, 100);
    EXPECT_EQ(label_of(*table, 2), "row 3");
    EXPECT_EQ(table->index_of(*old_fourth->children().front()), 2u);
    tap(100, 40 + 125);
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 2", "released 2"}));

    table->delete_row(4);
    table->delete_row(9); // no such row: nothing happens
    EXPECT_EQ(table->row_count(), 4u);
    table->delete_all_rows();
    EXPECT_EQ(table->row_count(), 0u);
    EXPECT_EQ(table->drawn_row_count(), 0u);
    EXPECT_TRUE(table->content().children().empty());
}

TEST_F(TableViewTest, RowsBelowADeletedRowComeIntoSight) {
    const auto table = make(40);
    table->scroll_to_index(20, 0);
    const float offset = table->scroll_offset().y;
    table->delete_row(20);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, offset);
    EXPECT_EQ(label_of(*table, 20), "row 21");
    // Deleting shortens the content; the offset comes back within it (9 rows: 450 points).
    for (int i = 0; i < 30; ++i)
        table->delete_row(0);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 50);
    EXPECT_TRUE(table->row_group(0));
}

TEST_F(TableViewTest, MomentumGlidesFurtherWithLessFriction) {
    const auto glide = [this](float friction) {
        const auto table = make(400, {.friction = friction});
        drag(100, 400, 100, 250, 5); // a quick flick of 150 points
        const float at_release = table->scroll_offset().y;
        frames(1);
        EXPECT_GT(table->scroll_offset().y, at_release);
        frames(300);
        EXPECT_FALSE(table->scrolling());
        const float end = table->scroll_offset().y;
        table->remove_self();
        return end - at_release;
    };
    const float short_glide = glide(0.8f);
    const float long_glide = glide(0.95f);
    EXPECT_GT(short_glide, 0);
    EXPECT_GT(long_glide, 2 * short_glide);
}

TEST_F(TableViewTest, ATouchOnAGlidingListHaltsItAndPressesNoRow) {
    const auto table = make(400);
    drag(100, 400, 100, 150, 5);
    frames(2);
    ASSERT_TRUE(table->scrolling());
    phases.clear();
    tap(100, 200);
    const float halted = table->scroll_offset().y;
    frames(10);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, halted);
    EXPECT_TRUE(phases.empty());
}

TEST_F(TableViewTest, ScrollToTopTakesTheGivenTime) {
    const auto table = make(100);
    table->scroll_to_index(50, 0);
    table->scroll_to_top(400);
    frames(6);
    EXPECT_GT(table->scroll_offset().y, 0);
    frames(6); // 12 frames of 1000/30 ms: 400 ms
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 0);
    EXPECT_FALSE(table->scrolling());
}

TEST_F(TableViewTest, DraggingPastTheTopSpringsBack) {
    const auto table = make(100);
    drag(100, 100, 100, 300, 10, false);
    EXPECT_LT(table->scroll_offset().y, -50); // the rubber band shows it
    touch(TouchPhase::ended, 100, 300);
    wait(400);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 0);
}

TEST_F(TableViewTest, LockedListDoesNotScrollButCancelsTheRow) {
    const auto table = make(100, {.locked = true});
    drag(100, 300, 100, 100, 10);
    frames(30);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 0);
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 5", "cancelled 5"}));
    table->set_locked(false);
    drag(100, 300, 100, 100, 10);
    EXPECT_GT(table->scroll_offset().y, 0);
}

TEST_F(TableViewTest, PaddingAboveAndBelowTheRows) {
    const auto table = make(20, {.top_padding = 6, .bottom_padding = 6});
    EXPECT_FLOAT_EQ(table->content_height(), 1012);
    EXPECT_FLOAT_EQ(table->row_group(0)->y, 6);
    EXPECT_FALSE(table->row_at({100, 43})); // in the padding
    EXPECT_EQ(table->row_at({100, 47}), 0u);
    table->scroll_to_index(19, 0);
    EXPECT_FLOAT_EQ(table->scroll_offset().y, 1012 - 400);
}

TEST_F(TableViewTest, RowsHaveNoBackgroundUnlessGivenOneForEitherState) {
    const auto table = make(1);
    EXPECT_EQ(table->row_group(0)->children().size(), 1u); // only the label
    table->insert_row({.height = 50, .pressed_color = display::Color{1, 1, 1, 0.2f}});
    const auto row = table->row_group(1);
    const auto background = std::dynamic_pointer_cast<display::RectShape>(row->children().front());
    ASSERT_TRUE(background);
    EXPECT_FLOAT_EQ(background->fill.a, 0); // transparent while not pressed
    touch(TouchPhase::began, 100, 115);
    EXPECT_FLOAT_EQ(background->fill.a, 0.2f);
    touch(TouchPhase::ended, 100, 115);
    EXPECT_FLOAT_EQ(background->fill.a, 0);
}

TEST_F(TableViewTest, OneFingerAtATimeAndALostTouchDoesNotBlockTheNext) {
    const auto table = make(30);
    touch(TouchPhase::began, 100, 70, 1);
    touch(TouchPhase::began, 100, 170, 2); // a second finger meanwhile is ignored
    touch(TouchPhase::ended, 100, 170, 2);
    touch(TouchPhase::ended, 100, 70, 1);
    EXPECT_EQ(phases, (std::vector<std::string>{"pressed 0", "released 0"}));

    // A touch taken by another object never ends here; the next finger still works.
    phases.clear();
    const auto elsewhere = display::Group::create();
    touch(TouchPhase::began, 100, 70, 3);
    runtime().touches().set_focus(3, elsewhere);
    touch(TouchPhase::ended, 100, 70, 3);
    tap(100, 120);
    EXPECT_EQ(phases,
              (std::vector<std::string>{"pressed 0", "cancelled 0", "pressed 1", "released 1"}));
}

TEST_F(TableViewTest, StartOfADragIsReportedToTheScrollListener) {
    std::vector<ScrollPhase> heard;
    const auto table =
        make(100, {.on_scroll = [&](const ScrollEvent& e) { heard.push_back(e.phase); }});
    drag(100, 300, 100, 200, 3);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), ScrollPhase::began);
    EXPECT_EQ(heard[1], ScrollPhase::moved);
    EXPECT_EQ(heard.back(), ScrollPhase::ended);
}

} // namespace
} // namespace platform::widgets
