// Every list that opens a detail: a second row tap while the move to the detail runs opens
// nothing more, so one Back always leads back to the list.

#include "guide/shell/move_params.hpp"
#include "harness.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/screen_names.hpp"

#include <gtest/gtest.h>

namespace {

namespace s = guide::screens;
using platform::input::Key;

struct ListCase {
    const char* label;
    std::string_view list_screen;
    std::string table;
    std::string_view detail;
    // Set only for the favourites case, with three entries, because the test needs at least two
    // rows to tap; the other cases leave it unset.
    std::optional<std::string> favoritos;
    std::string typed; // typed into the field once the screen shows
};

class SecondRowTap : public testing::TestWithParam<ListCase> {};

TEST_P(SecondRowTap, DuringTheMoveToTheDetailOpensNothing) {
    const ListCase& c = GetParam();
    testing_support::Harness h({.favoritos = c.favoritos});
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(c.list_screen, platform::scenes::Effect::cross_fade, 200, params);
    h.advance(1500);
    if (!c.typed.empty()) {
        h.driver().type(c.typed);
        h.advance(500);
    }
    // Looked up only after the typing has had time to act, so that the search case taps rows of
    // its results.
    const auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find(c.table));
    ASSERT_TRUE(list) << c.table;
    const auto first = list->row_group(0);
    const auto second = list->row_group(1);
    ASSERT_TRUE(first && second) << "the list shows two rows";
    // Works out the point afresh at each tap from where the row then stands: 30 in from its left
    // edge, halfway down.
    const auto tap_row = [&](const platform::display::GroupPtr& row) {
        const auto b = row->world_bounds();
        h.tap(b.x + 30, b.y + b.height / 2);
    };

    tap_row(first);
    h.advance(60);
    // Tries the same row again and then another one, since either could start a second move. The
    // short wait before them keeps both taps close behind the first.
    tap_row(first);
    tap_row(second);
    h.advance(1000);
    const std::vector<std::string> history = h.history();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back(), std::string(c.detail));
    // The last entry alone would not show a detail opened twice, so the entries are counted as
    // well. With two of them, one Back would land on the other detail instead of the list, which
    // is what the final check rules out.
    EXPECT_EQ(std::count(history.begin(), history.end(), std::string(c.detail)), 1);
    h.key(Key::back);
    h.advance(1000);
    EXPECT_EQ(h.current(), std::string(c.list_screen));
}

// Each label becomes part of a test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, SecondRowTap,
    testing::Values(
        ListCase{"spots", s::spots_list, "spots_list", s::spots_detail, std::nullopt, ""},
        ListCase{"favourites", s::favorites_home, "favourites_list", s::favorites_detail,
                 R"({"1": true, "2": true, "3": true})", ""},
        ListCase{"search", s::search_home, "search_list", s::search_detail, std::nullopt, "caf"},
        ListCase{"routes", s::where_home, "where_list", s::where_detail, std::nullopt, ""},
        ListCase{"personalities", s::vips_home, "vips_list", s::vips_detail, std::nullopt, ""},
        ListCase{"guides", s::guides_home, "guides_list", s::guides_detail, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
