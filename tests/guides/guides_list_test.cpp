// The guides list: its first entry, the language picker and what a choice lists, the rows'
// texts, the banner's room and the way to the detail and back.

#include "guide/common/dropdown_panel.hpp"
#include "guide/guides/guide_data.hpp"
#include "guide/guides/guides_model.hpp"
#include "guide/services/text_fold.hpp"
#include "guides_fixture.hpp"

namespace {

using namespace guides_test;
using guide::guides::guides_list;

/// The upper-cased first name of every guide who speaks `language`, in table order.
std::vector<std::string> first_names_speaking(int language) {
    // Filters the table by hand rather than through filter_guides, so the rows on screen are
    // compared with a second reckoning of the same rule. The name is upper-cased before it is
    // split, so the result can be compared as it stands with the texts row_texts reads.
    std::vector<std::string> out;
    for (const auto& guide : guides_list())
        if (std::ranges::find(guide.languages, language) != guide.languages.end())
            out.push_back(guide::guides::name_lines(guide::services::ucaseACC(guide.name)).first);
    return out;
}

std::vector<std::string> all_first_names() {
    std::vector<std::string> out;
    for (const auto& guide : guides_list())
        out.push_back(guide::guides::name_lines(guide::services::ucaseACC(guide.name)).first);
    return out;
}

// Adds the cover and picker checks to the shared fixture. The setup is passed on to GuidesTest,
// which builds the harness from it, so a derived class changes the language or the banner just by
// handing over another setup.
class GuidesList : public GuidesTest {
protected:
    explicit GuidesList(GuidesSetup setup = {}) : GuidesTest(std::move(setup)) {}

    float cover_alpha() const { return get("list_cover")->alpha; }
    // Needs the guides list as the current screen, but not an open picker: the tests also call it
    // once the panel is hidden. grey_of scales the red channel to 0-255, where the chosen row
    // reads 21 and the others 31. A wrong number of checks ends only this helper, not the calling
    // test.
    void expect_only_chosen(std::size_t index) {
        const auto checks = find_all("filter_check");
        ASSERT_EQ(checks.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(grey_of(i), i == index ? 21 : 31) << "row " << i;
            EXPECT_FLOAT_EQ(checks[i]->alpha, i == index ? 1.0f : 0.0f) << "check " << i;
        }
    }
};

// On first entry the picker marks Portuguese although no filter has been applied: the rows are the
// whole table. Choosing Portuguese later, after another language, does filter.
TEST_F(GuidesList, FirstEntryListsEveryGuideInTableOrderWithPortugueseChosen) {
    open_list();
    EXPECT_EQ(h.current(), std::string(s::guides_home));
    EXPECT_EQ(list()->row_count(), 4u);
    EXPECT_EQ(row_texts("guide_name_1"), all_first_names())
        << "every guide, whatever languages they speak";
    EXPECT_FALSE(get("filter_panel")->visible);
    // The closed picker is slid up by its own height, so for six rows its group stands at y =
    // -231, and at 0 once open.
    EXPECT_FLOAT_EQ(get("sliding_group")->y, -guide::common::DropdownPanel::height_for(6));
    EXPECT_FLOAT_EQ(guide::common::DropdownPanel::height_for(6), 231);
    EXPECT_FLOAT_EQ(get("filter_arrow")->rotation, 180);
    EXPECT_EQ(text_of("title_text"), "Tourist Guides");
    EXPECT_EQ(text_of("text_filter_bar"), "FILTER");
    // The list starts right under the filter bar and its two lines, and reaches the bottom:
    // the shipped content has no banner for the guides.
    EXPECT_EQ(find("banner"), nullptr);
    // Both edges lie 2 points lower than the filter bar's bottom and the visible area's bottom, so
    // the list is as tall as the whole gap between those two.
    const auto list_bounds = list()->world_bounds();
    EXPECT_NEAR(list_bounds.y, get("filter_bar")->world_bounds().bottom() + 2, 0.01);
    EXPECT_NEAR(list_bounds.bottom(), app().stage().visible_area().bottom() + 2, 0.01);
    // The first row's photo is drawn, not a blank stand-in.
    const auto row = list()->row_group(0)->world_bounds();
    // Counting distinct colours tells a photo from a flat fill, which would give far fewer than
    // ten.
    EXPECT_GT(h.screenshot("guides_list")
                  .colours(platform::display::Rect{row.x + 20, row.y + 20, 100, 90}),
              10u);

    toggle_picker();
    expect_only_chosen(0);
    EXPECT_FLOAT_EQ(get("sliding_group")->y, 0);
    EXPECT_FLOAT_EQ(get("filter_arrow")->rotation, 0);
    // The chosen row is the darker one, left of its label.
    const auto shot = h.screenshot("guides_picker_open");
    const auto rows = find_all("filter_row");
    // Averages a strip that starts 40 points in from the row's left edge and keeps 5 points off
    // its top and bottom, so neighbouring rows stay out of the mean. The tolerance of 3 keeps 21
    // (18 to 24) and 31 (28 to 34) apart.
    const auto patch = [&](std::size_t i) {
        const auto b = rows.at(i)->world_bounds();
        return shot.mean({b.x + 40, b.y + 5, 40, b.height - 10});
    };
    EXPECT_NEAR(patch(0).r, 21, 3);
    EXPECT_NEAR(patch(3).r, 31, 3);
}

// Steps through one choice by time. At 360 ms after the tap the slide still runs, input is locked
// and the old four rows remain under the cover. At 560 ms the slide is over, the rows are refilled
// and input is free, while the cover still needs a moment to fade out.
TEST_F(GuidesList, ChoosingRussianListsItsSpeakersUnderTheCover) {
    open_list();
    toggle_picker();
    h.tap(*find_all("filter_row").at(5));
    h.advance(150 + 200 + 10);
    EXPECT_FALSE(app().input_free());
    EXPECT_GT(cover_alpha(), 0.9f) << "the cover fades in as the slide starts";
    EXPECT_EQ(list()->row_count(), 4u) << "the list is refilled only once the slide ends";
    h.advance(200);
    EXPECT_TRUE(app().input_free());
    EXPECT_EQ(row_texts("guide_name_1"), first_names_speaking(6));
    h.advance(50);
    EXPECT_LT(cover_alpha(), 1.0f) << "the cover starts fading out as the list is refilled";
    h.advance(300);
    EXPECT_FLOAT_EQ(cover_alpha(), 0.0f);
    EXPECT_FALSE(get("filter_panel")->visible);
    expect_only_chosen(5);
}

TEST_F(GuidesList, ChoosingTheAppliedLanguageOnlyClosesThePicker) {
    open_list();
    // The row object itself is kept and compared, because a refill could well show the same texts.
    const auto first_row = list()->row_group(0);
    toggle_picker();
    h.tap(*find_all("filter_row").at(0));
    // Looks at the cover on each of 30 frames, one second in all, since a single check at the end
    // would miss a cover that flashed up and went.
    for (int frame = 0; frame < 30; ++frame) {
        h.advance(1000.0 / 30);
        ASSERT_FLOAT_EQ(cover_alpha(), 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(list()->row_group(0), first_row) << "no refill";
    EXPECT_FALSE(get("filter_panel")->visible);
    EXPECT_FLOAT_EQ(get("sliding_group")->y, -231);
    expect_only_chosen(0);
}

TEST_F(GuidesList, EveryChoiceLeavesExactlyOneRowShaded) {
    open_list();
    // The repeated 5 taps the language already applied, and the closing 0 returns to Portuguese,
    // this time as a real filter.
    for (const std::size_t index : {4u, 5u, 5u, 2u, 0u}) {
        toggle_picker();
        choose(index);
        expect_only_chosen(index);
        // Language ids count from 1 in the picker's order, so row 4 is id 5, Italian.
        EXPECT_EQ(row_texts("guide_name_1"), first_names_speaking(static_cast<int>(index) + 1));
    }
}

TEST_F(GuidesList, WhileOpenATapOnTheTitleBarOrTheListOnlyClosesThePicker) {
    open_list();
    // Each pass opens the picker again, so every tap meets it open. get searches only the current
    // screen's view, so the search button's touch area is looked up through the harness instead.
    for (const auto& tap_somewhere : std::vector<std::function<void()>>{
             [&] { tap("title_text"); }, [&] { h.tap(160, list()->world_bounds().y + 60); },
             [&] { h.tap(*h.find("search_touch_handler")); }}) {
        toggle_picker();
        ASSERT_FLOAT_EQ(get("sliding_group")->y, 0);
        tap_somewhere();
        h.advance(150 + 400 + 200);
        EXPECT_FLOAT_EQ(get("sliding_group")->y, -231);
        EXPECT_EQ(h.current(), std::string(s::guides_home)) << "nothing beneath was touched";
        EXPECT_FALSE(app().side_menu_open());
    }
}

TEST_F(GuidesList, ARowTappedWhileTheListIsBeingRefilledOpensNothing) {
    open_list();
    toggle_picker();
    h.tap(*find_all("filter_row").at(5));
    // The second tap comes 250 ms after the choice, while the slide still runs and the old rows
    // are in place. The long wait that follows lets the refill finish, to show that the tap did
    // not disturb it.
    h.advance(150 + 100);
    h.tap(160, list()->world_bounds().y + 60);
    h.advance(2000);
    EXPECT_EQ(h.current(), std::string(s::guides_home));
    EXPECT_EQ(row_texts("guide_name_1"), first_names_speaking(6));
}

TEST_F(GuidesList, RowsShowTheNameOnTwoLinesAndTheLanguagesInEnglish) {
    open_list();
    const auto& first = guides_list().front();
    // The literal line below holds only for these three ids, so a change in the shipped table
    // stops the test here with a clear cause.
    ASSERT_EQ(first.languages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(row_texts("guide_languages").front(), "Portuguese, English, Spanish");
    const auto name = guide::guides::name_lines(guide::services::ucaseACC(first.name));
    EXPECT_EQ(row_texts("guide_name_1").front(), name.first);
    EXPECT_EQ(row_texts("guide_name_2").front(), name.second);
    // Without this, the comparison of the second line could pass on two empty strings.
    EXPECT_FALSE(name.second.empty());
}

class GuidesListInPortuguese : public GuidesList {
protected:
    GuidesListInPortuguese() : GuidesList({.lang = "pt"}) {}
};

TEST_F(GuidesListInPortuguese, RowsAndPickerNameTheLanguagesInPortuguese) {
    open_list();
    EXPECT_EQ(row_texts("guide_languages").front(), "Português, Inglês, Espanhol");
    std::vector<std::string> labels;
    for (const auto& label : find_all("filter_label"))
        labels.push_back(std::dynamic_pointer_cast<platform::display::Text>(label)->text());
    // The order matters as well as the words: a label's place in the picker, plus one, is the
    // language id that the tests filter by.
    EXPECT_EQ(labels, (std::vector<std::string>{"Português", "Inglês", "Espanhol", "Francês",
                                                "Italiano", "Russo"}));
}

class GuidesListWithBanner : public GuidesList {
protected:
    GuidesListWithBanner() : GuidesList({.banner = true}) {}
};

// The banner takes the last 60 points of the visible area, and the list ends at 2 - 59 = -57 from
// the area's bottom. The two therefore overlap by 3 points, and which of them is in front matters.
TEST_F(GuidesListWithBanner, TheListIs59PointsShorterWithTheBannerInFront) {
    open_list();
    const auto banner = get("banner");
    ASSERT_TRUE(banner);
    const auto area = app().stage().visible_area();
    EXPECT_NEAR(banner->world_bounds().bottom(), area.bottom(), 0.01);
    EXPECT_NEAR(banner->world_bounds().height, 60, 0.01);
    EXPECT_NEAR(list()->world_bounds().bottom(), area.bottom() + 2 - 59, 0.01);
    // The banner lies in front of the list's last point.
    const auto at_bottom = h.visible_at(160, area.bottom() - 1);
    ASSERT_FALSE(at_bottom.empty());
    EXPECT_EQ(at_bottom.front(), banner);
}

TEST_F(GuidesList, ARowOpensItsGuideAndBackKeepsTheLanguageAndScroll) {
    open_list();
    toggle_picker();
    choose(1); // English
    const auto english = first_names_speaking(2);
    // Needs enough English speakers for the list to be scrollable, or the drag below would leave
    // the offset at 0.
    ASSERT_GE(english.size(), 3u);
    // Drags 150 points upwards, then waits long enough for the scrolling to come to rest, so that
    // the offset read next is final.
    h.drag(160, 400, 160, 250, 300);
    h.advance(3000);
    const float offset = list()->scroll_offset().y;
    ASSERT_GT(offset, 0);

    const auto row_index = list()->row_at({160, list()->world_bounds().y + 140});
    ASSERT_TRUE(row_index);
    // A row index counts the rows listed, not the whole table, so it is looked up in the table
    // filtered by the same choice, language 2.
    const auto expected = guide::guides::filter_guides(guides_list(), {{2, true}})[*row_index];
    open_detail(*row_index);
    EXPECT_EQ(text_of("text_title_guide"), guide::services::ucaseACC(expected.name));
    EXPECT_TRUE(find("top_bar_group")) << "the detail took the list's title bar";
    EXPECT_EQ(text_of("title_text"), "Tourist Guides");

    h.key(platform::input::Key::back);
    h.advance(300);
    ASSERT_EQ(h.current(), std::string(s::guides_home));
    EXPECT_FLOAT_EQ(list()->scroll_offset().y, offset);
    EXPECT_EQ(row_texts("guide_name_1"), english);
    expect_only_chosen(1);
    EXPECT_TRUE(find("top_bar_group")) << "the list took its title bar back";
}

} // namespace
