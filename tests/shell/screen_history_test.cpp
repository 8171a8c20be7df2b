/*
 * Replays lists of screen moves into a history and compares the entries left at the end. A move
 * back to the entry before the last drops the last entry, unless the screen being left was marked
 * as kept, and the other moves in the table append. Each case starts from a fresh history, so no
 * case depends on another. The last test reads the current and previous entries while the history
 * fills from empty.
 */
#include "guide/shell/screen_history.hpp"

#include <gtest/gtest.h>

namespace {

using guide::shell::ScreenHistory;

const std::string home = "assets.scripts.home";
const std::string cats = "assets.scripts.spots.home";
const std::string list = "assets.scripts.spots.spots_list";
const std::string detail = "assets.scripts.spots.spot_detail";
const std::string routes = "assets.scripts.where.home";
const std::string search = "assets.scripts.search.home";

struct HistoryCase {
    const char* what;
    std::vector<std::string> moves;
    std::vector<std::string> expected;
};

class HistoryRules : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryRules, RecordsMovesAsTheAppNavigates) {
    ScreenHistory history;
    // The mark must be set before the moves are replayed. Only the list carries it, so from home,
    // routes, list a move to routes appends, while from home, cats a move to home drops cats.
    history.keep_when_left_back(list);
    for (const auto& move : GetParam().moves)
        history.record(move);
    EXPECT_EQ(history.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryRules,
    ::testing::Values(
        HistoryCase{"back from a detail to the spots list steps back",
                    {home, cats, list, detail, list},
                    {home, cats, list}},
        HistoryCase{"leaving the spots list for the screen before it appends",
                    {home, routes, list, routes},
                    {home, routes, list, routes}},
        HistoryCase{"back from the search over the spots list steps back",
                    {home, list, search, list},
                    {home, list}},
        HistoryCase{"a move to the current screen appends it again",
                    {home, cats, cats},
                    {home, cats, cats}},
        HistoryCase{"moves home append and the history keeps growing",
                    {home, routes, list, home, cats, list, home},
                    {home, routes, list, home, cats, list, home}},
        HistoryCase{"home from a screen opened from home steps back", {home, cats, home}, {home}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(HistoryQueries, CurrentAndPreviousFollowTheLastEntries) {
    ScreenHistory history;
    EXPECT_FALSE(history.getCurrent());
    EXPECT_FALSE(history.getPrevious());
    history.record(home);
    EXPECT_EQ(history.getCurrent(), home);
    EXPECT_FALSE(history.getPrevious());
    history.record(routes);
    EXPECT_EQ(history.getPrevious(), home);
    EXPECT_EQ(history.getCurrent(), routes);
}

} // namespace
