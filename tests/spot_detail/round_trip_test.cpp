// The detail opened from the real spots list and back by each of the three ways: the list's
// row shows the state chosen on the detail, and the list has its title bar back.

#include "guide/common/poi_row.hpp"
#include "support/screen_names.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

namespace {

namespace s = guide::screens;
using platform::input::Key;
using platform::input::TouchPhase;

enum class Way { back_control, right_swipe, back_key };

// Runs the same trip once for each way back, each run with a fresh harness and app.
class RoundTrip : public ::testing::TestWithParam<Way> {
protected:
    RoundTrip() : app_(harness_.app()) {}

    // A failed assertion here leaves only this helper, not the test. The test then stops at its
    // own check for fav_touch.
    void open_first_row() {
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app_.goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 200, params);
        // Well past the 200 of the fade, so the list stands still when it is tapped.
        harness_.advance(1500);
        ASSERT_EQ(harness_.current(), std::string(s::spots_list));
        // The first row's photo, clear of its buttons.
        harness_.tap(80, 150 + 66);
        harness_.advance(600);
        ASSERT_EQ(harness_.current(), std::string(s::spots_detail));
    }

    // Only sets off the move and lets it finish. Whether it led back to the list is for the test
    // to check.
    void go_back(Way way) {
        auto* detail = app_.runtime().scenes().find(std::string(s::spots_detail));
        switch (way) {
        case Way::back_control:
            // Looks among the direct children of the detail's own view, so a btn_back elsewhere on
            // the display is not tapped by mistake. If none is found nothing is tapped, and the
            // check of the current screen fails.
            for (const auto& child : detail->view().children())
                if (child->name == "btn_back")
                    harness_.tap(*child);
            break;
        case Way::right_swipe:
            // A level drag of 200 points to the right.
            harness_.drag(60, 300, 260, 300, 300);
            break;
        case Way::back_key:
            harness_.key(Key::back);
            break;
        }
        harness_.advance(600);
    }

    // Declared before app_, which refers to the app inside it: members are built in this order.
    testing_support::Harness harness_;
    guide::shell::App& app_;
};

TEST_P(RoundTrip, TheRowShowsTheStateChosenOnTheDetail) {
    open_first_row();
    const auto fav_touch = harness_.find("fav_touch");
    ASSERT_TRUE(fav_touch);
    harness_.tap(*fav_touch);
    harness_.advance(100);
    // Held from here on, so the checks before and after the return look at the very same button of
    // the list's row.
    const auto row_button =
        std::dynamic_pointer_cast<guide::common::FavouriteToggle>(app_.stash.btn_fav);
    ASSERT_TRUE(row_button) << "the list hands its row's favourite button to the detail";
    EXPECT_FALSE(row_button->isFavorite()) << "the row changes only on the way back";

    go_back(GetParam());
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));
    EXPECT_TRUE(row_button->isFavorite());
    const auto id = std::to_string(row_button->poi_id());
    // The favourites are stored as an object keyed by the id as text: for id 7 it would be {"7":
    // true}. Comparing the whole document also shows that no other spot was marked.
    EXPECT_EQ(harness_.document("favoritos"), (nlohmann::json{{id, true}}));
    // The title bar is back in the list's own content.
    const auto& list_view = app_.runtime().scenes().find(std::string(s::spots_list))->view();
    ASSERT_TRUE(app_.top_bar_group);
    EXPECT_EQ(app_.top_bar_group->parent(), &list_view);
}

INSTANTIATE_TEST_SUITE_P(EachWay, RoundTrip,
                         ::testing::Values(Way::back_control, Way::right_swipe, Way::back_key),
                         [](const auto& info) {
                             // Each name becomes the last part of a test's name and may hold only
                             // letters, digits and underscores. The back key leaves the switch and
                             // takes the final return, so every path returns a name.
                             switch (info.param) {
                             case Way::back_control:
                                 return "BackControl";
                             case Way::right_swipe:
                                 return "RightSwipe";
                             case Way::back_key:
                                 break;
                             }
                             return "BackKey";
                         });

TEST(ListToDetail, ASecondTapDuringTheSlideOpensNothing) {
    testing_support::Harness harness;
    auto& app = harness.app();
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    app.goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 200, params);
    harness.advance(1500);
    harness.tap(80, 150 + 66);
    // Stops partway through the move, when the detail is on its way in and the list may still lie
    // under the finger.
    harness.advance(100);
    // Mid-slide, on the same row and on the next one.
    harness.tap(80, 150 + 66);
    // Rows follow each other every 132 points, so this is the same place on the second row.
    harness.tap(80, 150 + 66 + 132);
    harness.advance(600);
    // The history, unlike the current screen, would also show a detail opened twice.
    EXPECT_EQ(harness.history(),
              (std::vector<std::string>{std::string(s::home), std::string(s::spots_list),
                                        std::string(s::spots_detail)}));
    harness.key(Key::back);
    harness.advance(600);
    EXPECT_EQ(harness.current(), std::string(s::spots_list));
}

TEST(ListToDetail, BackFromADetailReachedWithoutTheBarLeavesTheListItsBar) {
    testing_support::Harness harness;
    auto& app = harness.app();
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    app.goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 200, params);
    harness.advance(1500);
    harness.tap(80, 150 + 66);
    harness.advance(600);
    harness.key(Key::back);
    harness.advance(600);
    const auto& list_view = app.runtime().scenes().find(std::string(s::spots_list))->view();
    // A copy of the pointer, so the later check is about this same bar even if the app's own
    // pointer changes.
    const auto bar = app.top_bar_group;
    ASSERT_TRUE(bar && bar->lies_under(list_view));

    // A detail moved to without the list's hand-over (as a deep link would), then Back.
    auto bare = std::make_shared<guide::shell::MoveParams>();
    // An empty row: the detail must open and close without a single column to read.
    bare->poi_info = std::make_shared<guide::content::Row>();
    app.goToScreen(s::spots_detail, platform::scenes::Effect::slide_from_right, 200, bare);
    harness.advance(600);
    harness.key(Key::back);
    harness.advance(600);
    EXPECT_EQ(harness.current(), std::string(s::spots_list));
    // The detail never received the bar, so going back must not take it from the list either.
    EXPECT_TRUE(bar->lies_under(list_view)) << "the list keeps its title bar";

    // Home, where the list and its bar are let go; the same bare detail, then Back home.
    harness.key(Key::back);
    harness.advance(600);
    ASSERT_EQ(harness.current(), std::string(s::home));
    // Now there is no list to give a bar back to, and the way back must not leave one on the root
    // instead.
    app.goToScreen(s::spots_detail, platform::scenes::Effect::slide_from_right, 200, bare);
    harness.advance(600);
    harness.key(Key::back);
    harness.advance(600);
    EXPECT_EQ(harness.current(), std::string(s::home));
    for (const auto& child : app.stage().root().children())
        EXPECT_NE(child->name, "top_bar_group") << "no title bar left on the display root";
}

} // namespace
