/*
 * Checks how a scroll view turns drags, glides and jumps from code into an offset held within its
 * limits, and what it tells its listener on the way. Each test builds a view through the fixture,
 * plays touches at screen positions, and reads the offset and the recorded events, running the
 * clock on first where a glide, a spring back or a timed scroll has to finish. The fixture's two
 * event lists outlive a single view, so a test clears them where it wants to count afresh. The
 * offset grows as the finger goes left or up.
 */
#include "platform/widgets/scroll_view.hpp"
#include "widget_fixture.hpp"

#include <vector>

namespace platform::widgets {
namespace {

using input::TouchPhase;

// A 300 x 400 view centred at (160, 240): from x 10 to 310, y 40 to 440.
class ScrollViewTest : public testing::WidgetTest {
protected:
    // Size and listener are overwritten whatever the caller passed, since the touch positions in
    // the tests rely on them; other options pass through.
    std::shared_ptr<ScrollView> make(ScrollViewOptions options) {
        options.width = 300;
        options.height = 400;
        options.on_scroll = [this](const ScrollEvent& e) {
            // The direction is read for this phase only; the other phases are stored without
            // looking at it.
            if (e.phase == ScrollPhase::limit_reached)
                limits.emplace_back(to_string(*e.direction));
            else
                phases.push_back(e.phase);
        };
        auto view = ScrollView::create(runtime(), std::move(options));
        view->x = 160;
        view->y = 240;
        root().insert(view);
        return view;
    }
    std::vector<std::string> limits;
    std::vector<ScrollPhase> phases;
};

TEST_F(ScrollViewTest, ReportsEachLimitOnceWithTheDirectionOfTheContentsMove) {
    struct Case {
        display::Point start_offset;
        float dx, dy;
        const char* expected;
    };
    // Content of 600 x 800: the limits are x 0..300 and y 0..400.
    for (const Case c : std::vector<Case>{{{0, 200}, 80, 0, "right"},
                                          {{300, 200}, -80, 0, "left"},
                                          {{150, 0}, 0, 80, "down"},
                                          {{150, 400}, 0, -80, "up"}}) {
        // The list still holds the two reports of the case before.
        limits.clear();
        const auto view = make({.scroll_width = 600, .scroll_height = 800});
        view->scroll_to_position(c.start_offset.x, c.start_offset.y);
        // The drag goes on pushing past the limit: still one report.
        drag(160, 240, 160 + c.dx, 240 + c.dy, 8, false);
        // The finger is still down and goes from 80 to 120 points from its start, so a view that
        // reported on each move past the limit would show up here.
        touch(TouchPhase::moved, 160 + c.dx * 1.5f, 240 + c.dy * 1.5f);
        EXPECT_EQ(limits, std::vector<std::string>{c.expected}) << c.expected;
        touch(TouchPhase::ended, 160 + c.dx * 1.5f, 240 + c.dy * 1.5f);
        wait(400); // springs back to the limit
        // Both axes are compared: after the push to the right, x must be back at 0 and y must
        // still be 200.
        EXPECT_FLOAT_EQ(view->scroll_offset().x, c.start_offset.x);
        EXPECT_FLOAT_EQ(view->scroll_offset().y, c.start_offset.y);
        // A later push is another arrival.
        drag(160, 240, 160 + c.dx, 240 + c.dy, 8);
        EXPECT_EQ(limits.size(), 2u) << c.expected;
        // The next case puts its view in the same place under the same root, so this one has to
        // leave first.
        view->remove_self();
    }
}

TEST_F(ScrollViewTest, ArrivalAfterLeavingTheLimitInTheSameTouchReportsAgain) {
    const auto view = make({.scroll_width = 300, .scroll_height = 800});
    drag(160, 240, 160, 300, 6, false); // pulls the top down: "down"
    touch(TouchPhase::moved, 160, 100); // back into the content, 140 points scrolled
    touch(TouchPhase::moved, 160, 320); // and past the top again
    touch(TouchPhase::ended, 160, 320);
    // Reports count crossings, not touches: y 300 is 60 points past the top, 100 is inside the
    // content, and 320 is 80 points past the top again.
    EXPECT_EQ(limits, (std::vector<std::string>{"down", "down"}));
}

TEST_F(ScrollViewTest, ContentAsWideAsTheViewStillReportsASidewaysSwipe) {
    // With no scroll width given the x limits are 0..0, while y can go from 0 to 900 - 400 = 500.
    const auto view = make({.scroll_height = 900});
    // The finger goes 80 points right and 10 down. The view is at its top as well, yet only the
    // main direction of the swipe is reported.
    drag(60, 240, 140, 250, 6);
    EXPECT_EQ(limits, std::vector<std::string>{"right"});
    wait(400);
    EXPECT_FLOAT_EQ(view->scroll_offset().x, 0);

    // A vertical scroll that drifts sideways is no swipe.
    limits.clear();
    drag(60, 400, 80, 150, 8);
    EXPECT_TRUE(limits.empty());
    EXPECT_GT(view->scroll_offset().y, 200);
}

TEST_F(ScrollViewTest, ADirectionSwitchedOffNeitherMovesNorReports) {
    const auto view = make({.scroll_width = 900, .vertical = false});
    // Eight steps of 12.5 points left and as many down: the first is spent on the slop, the other
    // seven give 7 * 12.5 = 87.5.
    drag(200, 200, 100, 300, 8, false);
    EXPECT_FLOAT_EQ(view->scroll_offset().y, 0);
    // The content follows the finger from its first move past the slop (12.5 points in).
    EXPECT_FLOAT_EQ(view->scroll_offset().x, 87.5f);
    touch(TouchPhase::ended, 100, 300);
    // Pulls straight down with y at 0, which would be an arrival at the top if vertical scrolling
    // were on.
    drag(200, 200, 200, 400, 8);
    EXPECT_TRUE(limits.empty());
}

TEST_F(ScrollViewTest, GlideThatReachesTheEndReportsIt) {
    const auto view = make({.scroll_width = 700, .vertical = false, .friction = 0.95f});
    // The x limit is 700 - 300 = 400 and the drag covers 150 points at most, so the rest of the
    // way is left to the glide.
    drag(300, 240, 150, 240, 4);
    EXPECT_TRUE(limits.empty());
    frames(200);
    EXPECT_EQ(limits, std::vector<std::string>{"left"});
    EXPECT_FLOAT_EQ(view->scroll_offset().x, 400);
}

TEST_F(ScrollViewTest, ScrollsToAPositionInTheGivenTimeWithinTheLimits) {
    const auto view = make({.scroll_width = 600, .scroll_height = 800});
    view->scroll_to_position(100, 250, 300);
    // Four frames of 1000/30 ms are about 133 ms, so the scroll must be under way but not
    // finished.
    frames(4);
    EXPECT_GT(view->scroll_offset().y, 0);
    EXPECT_LT(view->scroll_offset().y, 250);
    frames(5); // 300 ms
    EXPECT_FLOAT_EQ(view->scroll_offset().x, 100);
    EXPECT_FLOAT_EQ(view->scroll_offset().y, 250);
    // Without a time the jump is done when the call returns; 1000 is cut to 600 - 300 = 300 and
    // -50 to 0.
    view->scroll_to_position(1000, -50);
    EXPECT_FLOAT_EQ(view->scroll_offset().x, 300);
    EXPECT_FLOAT_EQ(view->scroll_offset().y, 0);
    // The content group follows the offset.
    EXPECT_FLOAT_EQ(view->content().world_transform().apply({0, 0}).x, 10 - 300);

    // A smaller scroll height brings the offset back within the new limits.
    view->scroll_to_position(0, 400);
    // The new y limit is 500 - 400 = 100, below the present offset of 400.
    view->set_scroll_height(500);
    EXPECT_FLOAT_EQ(view->scroll_offset().y, 100);
}

TEST_F(ScrollViewTest, ListenerHearsTheTouchPhases) {
    const auto view = make({.scroll_height = 900});
    tap(160, 240);
    EXPECT_EQ(phases, (std::vector<ScrollPhase>{ScrollPhase::began, ScrollPhase::ended}));
    phases.clear();
    drag(160, 300, 160, 200, 2);
    EXPECT_EQ(phases, (std::vector<ScrollPhase>{ScrollPhase::began, ScrollPhase::moved,
                                                ScrollPhase::moved, ScrollPhase::ended}));
}

TEST_F(ScrollViewTest, ChildHandsItsTouchOverOnceTheFingerHasGoneTenPoints) {
    const auto view = make({.scroll_height = 900});
    auto row = display::RectShape::create(300, 50, {1, 1, 1, 1});
    // Anchored at its top left corner, the row starts at content y 100, which is screen y 40 + 100
    // = 140 while the offset is 0.
    row->anchor_x = 0;
    row->anchor_y = 0;
    row->y = 100;
    std::vector<std::string> row_phases;
    int row_taps = 0;
    row->on_touch = [&](const input::TouchEvent& e) {
        row_phases.push_back(input::to_string(e.phase));
        if (e.phase == TouchPhase::began)
            e.set_focus(row);
        // Until this holds the row keeps the touch, so small moves can still end in a tap; after
        // the handover it hears "cancelled".
        if (std::abs(e.y - e.y_start) > 10)
            view->take_touch(e);
        return true;
    };
    row->on_tap = [&](const input::TapEvent&) { return ++row_taps, true; };
    view->content().insert(row);

    drag(100, 165, 100, 60, 8); // the row spans 140..190
    EXPECT_GT(view->scroll_offset().y, 60);
    EXPECT_EQ(row_phases.back(), "cancelled");
    EXPECT_EQ(row_taps, 0);

    // Lets the glide from the drag run out, so that it cannot shift the offset compared below.
    frames(120);
    view->scroll_to_position(0, 20);
    const float offset = view->scroll_offset().y;
    row_phases.clear();
    // At offset 20 the row spans 120..170. The finger goes from 140 to 148 in two moves, which
    // stays under the 10 points, so the list never takes over.
    drag(100, 140 - 20 + 20, 100, 140 - 20 + 28, 2); // 8 points: a tap
    EXPECT_EQ(row_taps, 1);
    EXPECT_FLOAT_EQ(view->scroll_offset().y, offset);
    EXPECT_EQ(row_phases, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
}

} // namespace
} // namespace platform::widgets
