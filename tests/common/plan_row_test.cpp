// A plan row's lines keep to its box: a line that does not wrap is one line, cut with "…".

#include "guide/common/plan_row.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(PlanRow, ALineThatDoesNotWrapKeepsToOneLineOfItsBoxEndingInAnEllipsis) {
    platform::display::Assets assets(CALVESSA_TEST_RESOURCES, 1);
    guide::content::Row plan;
    const auto row = platform::display::Group::create();
    const std::string long_type = "WALKING ROUTES ALONG THE RIVER AND THROUGH THE OLD TOWN";
    const auto parts = guide::common::draw_plan_row(
        assets, *row, plan,
        {.width = 320,
         .picture_dir = "assets/img/where/where_imgs/",
         .lines = {{.text = "SHORT", .wraps = false, .name = "short"},
                   {.text = long_type, .size = 13, .wraps = false, .name = "type"}}});
    ASSERT_EQ(parts.lines.size(), 2u);
    const auto& short_line = *parts.lines[0];
    const auto& type_line = *parts.lines[1];
    EXPECT_EQ(short_line.lines(), std::vector<std::string>{"SHORT"});
    ASSERT_EQ(type_line.lines().size(), 1u);
    EXPECT_TRUE(type_line.lines()[0].ends_with("…")) << type_line.lines()[0];
    EXPECT_TRUE(long_type.starts_with(
        type_line.lines()[0].substr(0, type_line.lines()[0].size() - std::string("…").size())));
    // Within the translucent box, less the line's own narrowing (12 by default).
    const auto box = std::find_if(row->children().begin(), row->children().end(),
                                  [](const auto& child) { return child->name == "plan_box"; });
    ASSERT_NE(box, row->children().end());
    EXPECT_LE(type_line.width(), (*box)->width() - 12 + 0.5f);
}

} // namespace
