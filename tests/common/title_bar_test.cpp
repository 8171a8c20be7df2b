// Every section's title bar: its icon stands clear of the title, never touching its first
// letter.

#include "guide/shell/move_params.hpp"
#include "harness.hpp"
#include "support/screen_names.hpp"

#include <gtest/gtest.h>

namespace {

namespace s = guide::screens;

class TitleBarIcon : public testing::TestWithParam<std::string_view> {};

TEST_P(TitleBarIcon, StandsClearOfTheTitle) {
    testing_support::Harness h;
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(GetParam(), platform::scenes::Effect::none, 0, params);
    h.advance(1500);
    const auto view = h.screen_view();
    const auto icon = testing_support::find_in(view, "title_icon");
    const auto title = testing_support::find_in(view, "title_text");
    ASSERT_TRUE(icon && title) << GetParam();
    const auto icon_box = icon->world_bounds();
    const auto title_box = title->world_bounds();
    // Measures the gap from the icon's right edge to the title's left edge: an icon ending at 40
    // needs a title starting at 42 or later. Overlapping boxes give a negative gap and fail too.
    EXPECT_GE(title_box.x - icon_box.right(), 2.0f) << GetParam();
    // Compares the vertical centres, not the tops, because the two boxes may differ in height:
    // with the icon's centre at 20, the title's may lie from 19 to 21.
    EXPECT_NEAR(icon_box.y + icon_box.height / 2, title_box.y + title_box.height / 2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sections, TitleBarIcon,
                         testing::Values(s::spots_list, s::where_home, s::vips_home, s::guides_home,
                                         s::favorites_home),
                         [](const auto& info) {
                             // Cuts the first 15 characters off the screen's name and turns dots
                             // into underscores, as GoogleTest refuses dots in test names. A
                             // screen name shorter than 15 characters would make substr throw.
                             std::string name(info.param.substr(15));
                             std::ranges::replace(name, '.', '_');
                             return name;
                         });

} // namespace
