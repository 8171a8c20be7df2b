// The guide with the keyboard alone: Tab and Shift+Tab move the focus over the controls in
// reading order, Enter and Space act on the focused one, Escape is Back, the arrows move in
// a list, and a focused text field takes typing.

#include "access/screens.hpp"

#include <gtest/gtest.h>

namespace {

using platform::access::Description;
using platform::input::Key;
using testing_support::Harness;
// The screens the walk goes through, by their registered names.
namespace screens {
constexpr std::string_view home = "assets.scripts.home";
constexpr std::string_view spots_home = "assets.scripts.spots.home";
constexpr std::string_view spots_list = "assets.scripts.spots.spots_list";
constexpr std::string_view spots_detail = "assets.scripts.spots.spot_detail";
constexpr std::string_view favorites_home = "assets.scripts.favorites.home";
constexpr std::string_view search_home = "assets.scripts.search.home";
constexpr std::string_view where_home = "assets.scripts.where.home";
constexpr std::string_view where_detail = "assets.scripts.where.where_detail";
constexpr std::string_view guides_home = "assets.scripts.guides.home";
constexpr std::string_view guides_detail = "assets.scripts.guides.guide_detail";
} // namespace screens

class Keyboard : public ::testing::Test {
protected:
    void press(Key key, bool shift = false) {
        h_.driver().key(key, shift);
        h_.advance(100);
    }

    [[nodiscard]] std::string focused_name() {
        const auto focused = h_.runtime().focus().focused();
        if (!focused)
            return {};
        const Description& d = h_.runtime().description();
        const auto index = d.index_of(*focused);
        return index ? d.nodes[*index].name : std::string{};
    }

    // Tabs until the focused control's name holds `part`; fails after a round of them all.
    void tab_to(const std::string& part) {
        const auto count = h_.runtime().description().controls().size();
        for (std::size_t i = 0; i <= count; ++i) {
            press(Key::tab);
            if (focused_name().find(part) != std::string::npos)
                return;
        }
        FAIL() << "no control named like \"" << part << "\" on " << h_.current().value_or("?");
    }

    void enter() {
        press(Key::enter);
        access_tests::settle(h_);
    }
    void escape() {
        press(Key::back);
        access_tests::settle(h_);
    }

    Harness h_;
};

TEST_F(Keyboard, WalksTheGuideWithTabEnterAndEscapeAlone) {
    tab_to("SPOTS");
    enter();
    ASSERT_EQ(h_.current(), screens::spots_home);
    tab_to("Visit");
    enter();
    ASSERT_EQ(h_.current(), screens::spots_list);
    press(Key::down); // the first row
    const std::string spot = focused_name();
    ASSERT_FALSE(spot.empty());
    enter();
    ASSERT_EQ(h_.current(), screens::spots_detail);
    tab_to("Favourite");
    h_.screenshot("focus_ring_spot_detail");
    enter();
    ASSERT_EQ(h_.runtime()
                  .description()
                  .nodes.at(*h_.runtime().description().index_of(*h_.runtime().focus().focused()))
                  .on,
              true);
    escape();
    ASSERT_EQ(h_.current(), screens::spots_list);
    escape();
    escape();
    ASSERT_EQ(h_.current(), screens::home);

    tab_to("Favourites");
    enter();
    ASSERT_EQ(h_.current(), screens::favorites_home);
    tab_to(spot); // the spot just marked is listed
    tab_to("Search");
    enter();
    ASSERT_EQ(h_.current(), screens::search_home);
    tab_to("Search SPOTS"); // the field takes typing once focused
    h_.driver().type("viewpoint");
    access_tests::settle(h_);
    tab_to("VIEWPOINT");
    h_.screenshot("focus_ring_search");
    escape();

    while (h_.current() != screens::home && h_.history().size() > 1)
        escape();
    ASSERT_EQ(h_.current(), screens::home);
    tab_to("Where Can I");
    enter();
    ASSERT_EQ(h_.current(), screens::where_home);
    press(Key::down);
    enter();
    ASSERT_EQ(h_.current(), screens::where_detail);
    escape();
    escape();
    ASSERT_EQ(h_.current(), screens::home);

    tab_to("Tourist Guides");
    enter();
    ASSERT_EQ(h_.current(), screens::guides_home);
    press(Key::down);
    enter();
    ASSERT_EQ(h_.current(), screens::guides_detail);
    tab_to("+"); // the phone number's box
    enter();
    ASSERT_TRUE(h_.alert());
    EXPECT_TRUE(h_.runtime().description().modal);
    tab_to("Cancel");
    h_.screenshot("focus_ring_alert");
    enter();
    EXPECT_FALSE(h_.alert());
    EXPECT_TRUE(h_.urls().empty());
}

TEST_F(Keyboard, TabGoesRoundInReadingOrderAndShiftTabBack) {
    access_tests::tap_named(h_, "tile_spots");
    access_tests::tap_named(h_, "spots_cat4");
    const Description& d = h_.runtime().description();
    std::vector<std::string> names;
    for (const auto i : d.controls())
        names.push_back(d.nodes[i].name);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "Menu");
    for (const auto& name : names) {
        press(Key::tab);
        EXPECT_EQ(focused_name(), name);
    }
    press(Key::tab);
    EXPECT_EQ(focused_name(), names.front());
    press(Key::tab, true);
    EXPECT_EQ(focused_name(), names.back());
}

TEST_F(Keyboard, TheRingShowsOnTheFocusedControlAndGoesWithIt) {
    const auto& ring = h_.runtime().focus().ring();
    EXPECT_FALSE(ring.visible);
    tab_to("SPOTS");
    const auto tile = h_.find("tile_spots")->world_bounds();
    EXPECT_TRUE(ring.visible);
    EXPECT_FLOAT_EQ(ring.x, tile.x);
    EXPECT_FLOAT_EQ(ring.width(), tile.width);
    h_.screenshot("focus_ring_home");
    enter();
    EXPECT_FALSE(ring.visible); // the tile went with its screen
}

TEST_F(Keyboard, ArrowsMoveBetweenRowsAndScrollTheList) {
    access_tests::tap_named(h_, "tile_spots");
    access_tests::tap_named(h_, "spots_cat4");
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        press(Key::down);
        const auto name = focused_name();
        if (seen.empty() || seen.back() != name)
            seen.push_back(name);
    }
    // More rows than fit at once were reached: the list scrolled under the focus.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_FALSE(h_.find_text(seen.front())->visible_on_screen() &&
                 h_.runtime().description().index_of(*h_.find_text(seen.front())));
    h_.screenshot("focus_ring_spots_list");
    // Up goes back, a row at a time, scrolling the row before into sight when it is cut.
    const auto last = seen.back();
    for (int i = 0; i < 3 && focused_name() == last; ++i)
        press(Key::up);
    EXPECT_EQ(focused_name(), seen[seen.size() - 2]);
}

TEST_F(Keyboard, SpaceActsAsEnterAndNothingActsWithoutAFocus) {
    press(Key::enter);
    press(Key::space);
    EXPECT_EQ(h_.current(), screens::home);
    tab_to("Favourites");
    press(Key::space);
    access_tests::settle(h_);
    EXPECT_EQ(h_.current(), screens::favorites_home);
}

} // namespace
