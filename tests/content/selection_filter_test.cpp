/*
 * Checks the SQL text that selection_condition makes from a map of ids and choices: a leading AND
 * with one alternative per id, ready to follow an existing condition. The texts are compared
 * exactly, spaces and order of ids included.
 */
#include "guide/content/selection_filter.hpp"

#include <gtest/gtest.h>

namespace {

using guide::content::selection_condition;
using guide::content::SelectionMap;

struct SelectionCase {
    const char* label;
    SelectionMap selection;
    std::string condition;
};

class SelectionCondition : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionCondition, TurnsTheChoicesIntoAnAlternativeOnTheColumn) {
    EXPECT_EQ(selection_condition("idPoiType", GetParam().selection), GetParam().condition);
}

// Key 0 stands for "all" and never appears in the SQL. When true it outweighs the single choices:
// {0 true, 29 true, 36 false} gives both 29 and 36. Nothing true leaves the list unfiltered, while
// "all" without ids gives AND 0, which no row meets.
INSTANTIATE_TEST_SUITE_P(
    Maps, SelectionCondition,
    testing::Values(
        SelectionCase{"all_means_every_offered_id",
                      {{0, true}, {29, false}, {36, false}},
                      " AND (idPoiType = 29 OR idPoiType = 36)"},
        SelectionCase{
            "single_choice", {{0, false}, {29, false}, {36, true}}, " AND (idPoiType = 36)"},
        SelectionCase{"nothing_true_adds_no_condition", {{0, false}, {29, false}, {36, false}}, ""},
        SelectionCase{"all_and_another_is_all",
                      {{0, true}, {29, true}, {36, false}},
                      " AND (idPoiType = 29 OR idPoiType = 36)"},
        SelectionCase{"two_without_all",
                      {{0, false}, {29, true}, {36, true}},
                      " AND (idPoiType = 29 OR idPoiType = 36)"},
        SelectionCase{"id_alone", {{7, true}}, " AND (idPoiType = 7)"},
        SelectionCase{"empty_map", {}, ""},
        SelectionCase{"all_with_nothing_offered_matches_nothing", {{0, true}}, " AND 0"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
