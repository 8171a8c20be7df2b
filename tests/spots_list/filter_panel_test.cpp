/*
 * Drives the drop-down filter panel of the spots list with simulated taps and time, and checks
 * what is on screen at chosen moments. open_panel taps the filter bar and lets the slide end, so a
 * test can go on from a panel at rest. Choosing another row closes the panel and refetches the
 * list under a cover; the rows expected then come from the same database through query. The last
 * test builds a panel on its own, with nothing chosen in it.
 */
#include "guide/common/dropdown_panel.hpp"
#include "guide/services/text_fold.hpp"
#include "spots_fixture.hpp"

namespace {

using namespace spots_test;
using platform::display::Text;

std::vector<std::string> labels(testing_support::Harness& h) {
    std::vector<std::string> texts;
    for (const auto& o : h.find_all("filter_label"))
        if (auto text = std::dynamic_pointer_cast<Text>(o))
            texts.push_back(text->text());
    return texts;
}

class FilterPanel : public SpotsList {
protected:
    explicit FilterPanel(std::string lang = "en") : SpotsList(std::move(lang)) {}

    // Covers the 150 ms before the slide, the 400 ms slide and 50 ms to spare. Input is held while
    // the panel slides, so a test taps again only after this. The arrow turns for 200 ms more,
    // which this does not wait for.
    void open_panel() {
        tap("filter_touch");
        h.advance(150 + 400 + 50);
    }
    // Colour channels run from 0 to 1, so the factor 255 gives the grey the tests compare: 21 for
    // the chosen row, 31 for another.
    float grey_of(std::size_t row) {
        return h.find_all("filter_row").at(row)->fill_color()->r * 255.0f;
    }
    float cover_alpha() { return get("list_cover")->alpha; }
};

class FilterPanelInSpanish : public FilterPanel {
protected:
    FilterPanelInSpanish() : FilterPanel("es") {}
};

TEST_F(FilterPanelInSpanish, CategoryTwoListsItsSpanishNamesInOrderWithAllChecked) {
    open_list(2);
    open_panel();
    // The panel's rows, then the bar's own label.
    const auto texts = labels(h);
    // Category 2 has the ids 0, 10, 12 and 11, so the first four texts are the panel's rows and
    // the bar's label after them stays out of the comparison.
    EXPECT_EQ(std::vector(texts.begin(), texts.begin() + 4),
              (std::vector<std::string>{"Todos", "Cafés, Casas de té y Heladerías", "Casas de Fado",
                                        "Restaurantes"}));
    const auto checks = h.find_all("filter_check");
    EXPECT_EQ(checks[0]->alpha, 1.0f);
    EXPECT_EQ(checks[1]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(grey_of(0), 21);
    EXPECT_FLOAT_EQ(grey_of(1), 31);
    h.advance(200); // the arrow's turn
    // The chosen row's shade shows in the picture, darker than the next row's.
    const auto rows = h.find_all("filter_row");
    const auto shot = h.screenshot("spots_filter_panel_open");
    // A strip 20 points wide that ends 10 points before the row's right edge, with 4 points cut
    // off at top and bottom. A row at x 0, 320 wide and 36 high gives x 290 to 310 and 28 points
    // of height, so no neighbouring row enters the mean.
    const auto inner = [](platform::display::Rect r) {
        return platform::display::Rect{r.x + r.width - 30, r.y + 4, 20, r.height - 8};
    };
    EXPECT_LT(shot.mean(inner(rows[0]->world_bounds())).r,
              shot.mean(inner(rows[1]->world_bounds())).r);
}

TEST_F(FilterPanel, OpeningSlidesTheListDownHidesTheBannerAndTurnsTheArrow) {
    open_list(1);
    const auto group = get("sliding_group");
    // Closed, the group sits higher by the panel's height, which is 303 for the eight rows of
    // category 1; open, it sits at 0.
    EXPECT_FLOAT_EQ(group->y, -303);
    EXPECT_FLOAT_EQ(get("filter_arrow")->rotation, 180);
    tap("filter_touch");
    // The checks fall 100, 200, 600 and 800 ms after the tap: before the slide, inside it, after
    // its end at 550 ms, and after the arrow's turn.
    h.advance(100);
    EXPECT_FLOAT_EQ(group->y, -303) << "the slide waits 150 ms";
    EXPECT_TRUE(get("banner")->visible);
    h.advance(100);
    EXPECT_TRUE(app().input_held());
    EXPECT_TRUE(get("filter_panel")->visible);
    h.advance(400);
    EXPECT_FLOAT_EQ(group->y, 0);
    EXPECT_FALSE(app().input_held());
    EXPECT_FALSE(get("banner")->visible);
    h.advance(200);
    EXPECT_FLOAT_EQ(get("filter_arrow")->rotation, 0);
    // The panel hangs under the filter bar; the list lies pushed down by its height.
    EXPECT_FLOAT_EQ(get("filter_container")->world_bounds().y,
                    get("filter_bar")->world_bounds().bottom());
    // 303 points of panel plus the 2 points that part the list from the filter bar when the panel
    // is closed.
    EXPECT_FLOAT_EQ(list()->world_bounds().y, get("filter_bar")->world_bounds().bottom() + 305);
}

TEST_F(FilterPanel, ChoosingASubcategoryRefetchesUnderTheCoverAndListsOnlyIt) {
    open_list(1);
    open_panel();
    h.tap(*h.find_all("filter_row").at(4)); // Monuments and Bridges, id 1
    // The old choice loses its shade and check with the tap itself; the new row's marks are
    // checked once the panel has closed.
    EXPECT_FLOAT_EQ(grey_of(0), 31);
    EXPECT_EQ(h.find_all("filter_check").at(0)->alpha, 0.0f);
    EXPECT_TRUE(get("banner")->visible);
    h.advance(150 + 200 + 10);
    EXPECT_GT(cover_alpha(), 0.9f) << "the cover fades in as the slide starts";
    EXPECT_TRUE(app().input_held());
    h.advance(200);
    EXPECT_FLOAT_EQ(grey_of(4), 21);
    EXPECT_EQ(h.find_all("filter_check").at(4)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(get("sliding_group")->y, -303);
    EXPECT_FALSE(get("filter_panel")->visible);
    EXPECT_FALSE(app().input_held());
    EXPECT_FLOAT_EQ(cover_alpha(), 1.0f) << "it stays 500 ms after the refill";
    // The 500 ms the cover stays, its 300 ms fade and 50 ms to spare.
    h.advance(500 + 300 + 50);
    EXPECT_FLOAT_EQ(cover_alpha(), 0.0f);

    const auto rows = query(1, guide::content::SelectionMap{{0, false}, {1, true}});
    EXPECT_EQ(list()->row_count(), rows.size());
    const auto shown = texts_in_sight("poi_name");
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], guide::services::ucaseACC(rows[i]->text("designation_en")));

    // "All" again lists every subcategory of the table.
    open_panel();
    h.tap(*h.find_all("filter_row").at(0));
    h.advance(2000);
    EXPECT_EQ(list()->row_count(), query(1).size());
}

TEST_F(FilterPanel, ClosingWithoutAChangeIsAPlainSlideByLabelListOrTitleBar) {
    open_list(1);
    const auto rows_before = list()->row_count();
    // Takes a callable, not a position, because the tap must be worked out after the panel has
    // opened: the list's bounds are then 303 points lower than before.
    const auto close_by = [&](auto&& tap_somewhere) {
        open_panel();
        ASSERT_FALSE(get("banner")->visible);
        ASSERT_TRUE(h.find("filter_bar_catcher"));
        tap_somewhere();
        // A close that refetches starts to fade its cover in at 150 ms. Alpha 0 at 200 ms
        // therefore shows that this close fetches nothing.
        h.advance(200);
        EXPECT_TRUE(get("banner")->visible);
        EXPECT_FLOAT_EQ(cover_alpha(), 0.0f);
        h.advance(400);
        EXPECT_FLOAT_EQ(get("sliding_group")->y, -303);
        EXPECT_FALSE(get("filter_panel")->visible);
        EXPECT_EQ(h.find("filter_bar_catcher"), nullptr);
        EXPECT_EQ(list()->row_count(), rows_before);
        // A tap on the list under an open panel only closes the panel and must not count as a tap
        // on a row.
        EXPECT_TRUE(detail.entered.empty());
    };
    close_by([&] { tap("filter_touch"); });
    close_by([&] { h.tap(160, list()->world_bounds().y + 100); });
    close_by([&] { tap("title_text"); });
    // The chosen row itself: the panel closes without a fetch.
    close_by([&] { h.tap(*h.find_all("filter_row").at(0)); });
    EXPECT_EQ(h.current(), std::string(s::spots_list));
}

TEST_F(FilterPanel, ATogglePressedWhileOpenClosesItAndKeepsTheChosenSubcategory) {
    open_list(1);
    open_panel();
    h.tap(*h.find_all("filter_row").at(2)); // Statues, id 4
    h.advance(2000);
    open_panel();
    tap("curiosities_toggle");
    h.advance(700);
    EXPECT_FLOAT_EQ(get("sliding_group")->y, -303);
    EXPECT_FALSE(app().input_held());
    EXPECT_EQ(h.find_all("filter_check").at(2)->alpha, 1.0f);
    // Both conditions apply together: subcategory 4, chosen before, and the curiosities switch
    // that the same press turned on.
    const auto rows = query(1, guide::content::SelectionMap{{0, false}, {4, true}}, true);
    EXPECT_EQ(list()->row_count(), rows.size());
}

TEST_F(FilterPanel, ClosingWithNothingChosenIsRefusedWithAnAlert) {
    // The panel is built by hand because rebuilt_choice turns a choice without a known subcategory
    // into "all". Here both entries are false, so the first toggle opens the panel and the second
    // has to refuse.
    auto view = platform::display::Group::create();
    auto sliding = platform::display::Group::create();
    view->insert(sliding);
    app().stage().screen_layer().insert(view);
    auto panel = guide::common::DropdownPanel::create(
        app(), sliding, {.left = 0, .width = 320, .top = 120, .bar_catcher = {0, 20, 320, 84}},
        {{0, "All"}, {1, "One"}}, {{0, false}, {1, false}}, "Tem que escolher uma categoria",
        nullptr, {.alert = [&](const std::string& title, const std::string& message) {
            app().alerts().show(title, message, {"OK"});
        }});
    panel->toggle();
    h.advance(600);
    ASSERT_TRUE(panel->is_open());
    panel->toggle();
    h.advance(100);
    const auto alert = h.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "CalvessaLumivar");
    EXPECT_EQ(alert->message, app().tr("Tem que escolher uma categoria"));
    // A close takes 150 + 400 ms, so after 600 ms more the panel would be shut if the alert had
    // merely delayed it.
    h.advance(600);
    EXPECT_TRUE(panel->is_open());
}

} // namespace
