/*
 * Drives the routes list in the headless app by taps, drags and keys, moving the clock by set
 * times and comparing what is shown with rows queried from the same database. Each test starts
 * with open_list(), and a type change goes through open_picker(), a tap on a picker row and a
 * wait. Those waits follow one timeline: the picker slides for 550 ms, then the rows change, the
 * cover stays for 500 ms and fades over 300 ms. The checks are exact, so a changed duration in the
 * screen has to be matched here.
 */
#include "where_fixture.hpp"

namespace {

using namespace where_test;
using platform::display::Image;

// One frame at 30 per second, about 33.3 ms. It is both the step for checks made frame by frame
// and the margin added so that a timer due at the end of a wait has really run.
constexpr double frame = 1000.0 / 30;
/// The picker's closing slide: its delay and its run.
constexpr double slide_ms = 150 + 400;

TEST_F(Routes, FirstEntryListsEveryRouteOfThePickersTypesInTitleOrderWithAllChosen) {
    open_list();
    EXPECT_EQ(h.current(), std::string(s::where_home));
    EXPECT_TRUE(app().input_free());
    EXPECT_EQ(get("build_cover")->alpha, 0.0f);
    EXPECT_EQ(list_cover()->alpha, 0.0f);

    // The order of these labels is what picker_row(index) relies on. Rows 1, 2 and 3 stand for the
    // type ids 2, 3 and 4, so a test that taps row 2 compares with routes(3).
    std::vector<std::string> labels;
    for (const auto& o : h.find_all("filter_label"))
        labels.push_back(std::dynamic_pointer_cast<Text>(o)->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"All", "Walking routes", "Food and drink",
                                                "Art and culture", "With the family", "Empty"}));
    const auto checks = h.find_all("filter_check");
    ASSERT_EQ(checks.size(), 6u);
    EXPECT_EQ(checks[0]->alpha, 1.0f);
    for (std::size_t i = 1; i < checks.size(); ++i)
        EXPECT_EQ(checks[i]->alpha, 0.0f) << i;
    EXPECT_FALSE(get("filter_panel")->visible);
    EXPECT_EQ(get("filter_arrow")->rotation, 180);

    // Every active route, none of the personalities' plans, in title order.
    const auto all = routes(0);
    // routes(0) marks no type as chosen, since no type has the id 0, and the query then gives the
    // routes of all types. Other tests use the same 9 as the count of the unfiltered list.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(list()->row_count(), all.size());
    const auto shown = listed_titles();
    // Only rows in sight have titles to read, so the shown titles are compared with as many from
    // the start of the expected ones. At least three are required, or an almost empty list would
    // pass.
    ASSERT_GE(shown.size(), 3u);
    const auto expected = titles_of(all);
    EXPECT_EQ(shown,
              std::vector(expected.begin(), expected.begin() + static_cast<long>(shown.size())));
    EXPECT_TRUE(std::ranges::is_sorted(expected));
    EXPECT_FALSE(h.find_text("VIP PERSON"));
    EXPECT_FALSE(h.find_text("BOAT TRIP"));
    EXPECT_FALSE(h.find_text("LIGHTHOUSE TRAIL"));
    const auto types = texts_in_sight("plan_type", *list());
    EXPECT_EQ(types.front(), ucaseACC(all.front()->text("descriptiontype_en")));

    // The list starts under the filter bar and leaves the banner its 60 points.
    const auto bounds = list()->world_bounds();
    const float status = app().stage().status_bar_height();
    // The top is the status bar plus 84 points. The 2 points count here but not in the height,
    // which is 338 less the status bar, so the list ends at 422 whatever the status bar measures.
    EXPECT_FLOAT_EQ(bounds.y, status + 44 + 38 + 2);
    EXPECT_FLOAT_EQ(bounds.height, 480 - 44 - 38 - status - 60);
    const auto banner = get<Image>("banner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->path().starts_with("assets/img/banners/"));
    EXPECT_FLOAT_EQ(banner->world_bounds().bottom(), 480);
}

TEST_F(Routes, ChoosingTheAppliedTypeClosesThePickerWithoutAQueryOrTheCover) {
    open_list();
    // Kept to compare by identity later: a refill would build new row groups even when the routes
    // are the same, so equal titles alone could not show that nothing was inserted.
    const auto first_row = list()->row_group(0);
    open_picker();
    EXPECT_TRUE(get("filter_panel")->visible);
    EXPECT_EQ(get("filter_arrow")->rotation, 0);

    h.tap(*picker_row(0));
    // Checked at each of 19 frames, 633 ms in all, because a cover that flashed for a moment in
    // mid-slide would be gone by the end.
    for (double t = 0; t < slide_ms + 2 * frame; t += frame) {
        h.advance(frame);
        EXPECT_EQ(list_cover()->alpha, 0.0f) << t;
    }
    EXPECT_TRUE(app().input_free());
    EXPECT_FALSE(get("filter_panel")->visible);
    // The rows were not inserted anew: the first one is the very row drawn before.
    EXPECT_EQ(list()->row_group(0), first_row);
    EXPECT_EQ(list()->row_count(), 9u);
    // The arrow is given longer than the panel: it is read about 833 ms after the tap.
    h.advance(200);
    EXPECT_EQ(get("filter_arrow")->rotation, 180);
}

TEST_F(Routes, AnotherTypeCoversTheListDuringTheSlideRefillsItAndFadesTheCoverOnceARowIsDrawn) {
    open_list();
    open_picker();
    h.tap(*picker_row(2)); // food and drink
    // 250 ms after the tap the slide is 100 ms into its run: input is still blocked and the cover
    // has begun to appear, but the old rows must still be there.
    h.advance(150 + 100);
    EXPECT_FALSE(app().input_free());
    EXPECT_GT(list_cover()->alpha, 0.0f);
    EXPECT_EQ(list()->row_count(), 9u) << "the rows change only when the slide ends";

    // Brings the time since the tap to 583 ms, one frame past the end of the slide. The rows have
    // changed by now, and the full cover hides the change.
    h.advance(slide_ms - 250 + frame);
    EXPECT_TRUE(app().input_free());
    EXPECT_EQ(list_cover()->alpha, 1.0f);
    const auto food = routes(3);
    EXPECT_EQ(list()->row_count(), food.size());
    EXPECT_EQ(listed_titles(), titles_of(food));

    // 500 ms after the rows were drawn the cover fades over 300 ms, then goes behind the list.
    h.advance(500 - 2 * frame);
    EXPECT_EQ(list_cover()->alpha, 1.0f);
    // The waits now add up to 1233 ms since the tap. The fade starts about 500 ms after the
    // slide's end and runs for 300 ms, so this falls inside it, and the next wait, to 1417 ms,
    // falls after it.
    h.advance(2 * frame + 150);
    EXPECT_GT(list_cover()->alpha, 0.0f);
    EXPECT_LT(list_cover()->alpha, 1.0f);
    h.advance(150 + frame);
    EXPECT_EQ(list_cover()->alpha, 0.0f);
    const auto& sliding = *list()->parent();
    // Siblings are drawn in index order, so a lower index puts the cover beneath the list. Alpha 0
    // alone would not prove that it was moved back.
    EXPECT_LT(sliding.index_of(*list_cover()), sliding.index_of(*list()));

    const auto checks = h.find_all("filter_check");
    h.advance(400);
    EXPECT_EQ(checks[2]->alpha, 1.0f);
    EXPECT_EQ(checks[0]->alpha, 0.0f);
}

// The filter bar marks, beside its label, that a route type is chosen; "All" takes it off.
TEST_F(Routes, TheFilterBarMarksAChosenType) {
    open_list();
    // The mark exists while hidden, so the one object found here is followed through both changes.
    const auto mark = h.find("filter_mark");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->visible);
    open_picker();
    h.tap(*picker_row(2));
    // Well past the 1350 ms that slide, wait and fade take together, so the picker can be opened
    // again.
    h.advance(2000);
    EXPECT_TRUE(mark->visible_on_screen());
    EXPECT_GT(mark->world_bounds().x, h.find("text_filter_bar")->world_bounds().right());
    h.screenshot("routes_filter_mark");
    open_picker();
    h.tap(*picker_row(0));
    h.advance(2000);
    EXPECT_FALSE(mark->visible);
}

// Rows drawn by a glide could start the cover's 500 ms wait too early. If that wait were not
// dropped at the change, it would end during the closing slide and show the old rows.
TEST_F(Routes, RowsDrawnByAGlideJustBeforeAChangeDoNotUncoverTheListDuringTheSlide) {
    open_list();
    const auto b = list()->world_bounds();
    h.drag(160, b.y + 280, 160, b.y + 80, 100); // a flick: the list glides on
    // Tapped directly instead of through open_picker(), whose wait of 840 ms would leave more time
    // between the last rows of the glide and the change.
    h.tap(*get("filter_touch"));
    h.advance(150 + 400 + frame);
    h.tap(*picker_row(1));
    const auto& sliding = *list()->parent();
    for (double t = 0; t < slide_ms; t += frame) {
        h.advance(frame);
        // The first check is at t = 400, after the 150 ms delay and 200 ms for the cover to become
        // full. Before that its alpha is still rising.
        if (t > 150 + 200 + frame) {
            EXPECT_EQ(list_cover()->alpha, 1.0f) << t;
            EXPECT_GT(sliding.index_of(*list_cover()), sliding.index_of(*list())) << t;
        }
    }
}

// With no routes no row is ever drawn, so the fade cannot depend on a drawn row. Without its own
// way to start, the cover would stay over the empty list.
TEST_F(Routes, ATypeWithoutRoutesShowsTheEmptyListOnceTheCoverFades) {
    open_list();
    open_picker();
    h.tap(*picker_row(5)); // the type without routes
    h.advance(slide_ms + frame);
    EXPECT_EQ(list()->row_count(), 0u);
    EXPECT_EQ(list_cover()->alpha, 1.0f);
    h.advance(500 + 300 + frame);
    EXPECT_EQ(list_cover()->alpha, 0.0f);
    // Old title objects may still exist as long as none is in sight inside the list.
    EXPECT_TRUE(h.find_all("plan_title").empty() || listed_titles().empty());

    // And back to a type with routes.
    open_picker();
    h.tap(*picker_row(1));
    h.advance(slide_ms + 500 + 300 + 2 * frame);
    EXPECT_EQ(listed_titles(), titles_of(routes(2)));
    EXPECT_EQ(list_cover()->alpha, 0.0f);
}

TEST_F(Routes, WhileThePickerIsOpenATapOnTheTitleBarOrTheListOnlyClosesIt) {
    open_list();
    const auto history = h.history();
    for (const char* target :
         {"menu_home_touch_handler", "search_touch_handler", "title_text", "where_list"}) {
        SCOPED_TRACE(target);
        open_picker();
        ASSERT_TRUE(get("filter_panel")->visible);
        // While the picker is open, catchers take the taps meant for the title bar and the list.
        // They have to be gone after closing, or they would go on swallowing taps.
        ASSERT_TRUE(h.find("filter_bar_catcher"));
        const auto b = get(target)->world_bounds();
        // Aims at the middle of the target but at most 60 points below its top, which matters for
        // the tall list: it is tapped near its upper edge.
        h.tap(b.x + b.width / 2, std::min(b.y + b.height / 2, b.y + 60));
        h.advance(slide_ms + 300);
        EXPECT_FALSE(get("filter_panel")->visible);
        EXPECT_FALSE(h.find("filter_bar_catcher"));
        EXPECT_FALSE(h.find("filter_list_catcher"));
        // An unopened menu, an unchanged history and the same 9 rows together show that the tap
        // never reached the target beneath.
        EXPECT_FALSE(app().side_menu_open());
        EXPECT_EQ(h.history(), history);
        EXPECT_EQ(list()->row_count(), 9u);
    }
    // A tap on the filter bar during a slide does nothing.
    h.tap(*get("filter_touch"));
    // The second tap comes 350 ms into the 550 ms opening slide. If it counted, the panel would be
    // closing or closed 500 ms later.
    h.advance(150 + 200);
    h.tap(*get("filter_touch"));
    h.advance(200 + 300);
    EXPECT_TRUE(get("filter_panel")->visible);
}

TEST_F(Routes, AMissingPictureShowsNoPicInTheListAndThenInTheDetail) {
    open_list();
    open_picker();
    h.tap(*picker_row(2)); // food and drink holds the route without its picture file
    h.advance(slide_ms + 900);
    const auto food = routes(3);
    const auto missing = std::ranges::find_if(
        food, [](const auto& row) { return row->text("file_name").starts_with("missing_"); });
    ASSERT_NE(missing, food.end());
    const auto title = ucaseACC((*missing)->text("title_en"));
    const auto pictures = in_sight("plan_picture", *list());
    const auto titles = listed_titles();
    // Titles and pictures are both listed from top to bottom, so the position of a title is also
    // that of its picture. The check below keeps the index in range.
    const auto at = std::ranges::find(titles, title) - titles.begin();
    ASSERT_LT(static_cast<std::size_t>(at), pictures.size());
    EXPECT_EQ(std::dynamic_pointer_cast<Image>(pictures[static_cast<std::size_t>(at)])->path(),
              "assets/img/where/where_imgs/no_pic.png");

    open_route(title);
    EXPECT_EQ(h.current(), std::string(s::where_detail));
    const auto detail_picture = get<Image>("plan_detail_picture");
    ASSERT_TRUE(detail_picture);
    EXPECT_EQ(detail_picture->path(), "assets/img/where/where_imgs/no_pic.png");
}

TEST_F(Routes, BackFromTheDetailKeepsTheTypeAndTheScrollPosition) {
    open_list();
    const auto b = list()->world_bounds();
    h.drag(160, b.y + 300, 160, b.y + 100, 300);
    // Lets the list come to rest first; an offset read during the glide would differ from the one
    // found on return.
    h.advance(2000);
    const float offset = list()->scroll_offset().y;
    // Near the top the test would prove little, as a list built anew also starts at 0.
    ASSERT_GT(offset, 100);
    // The second title in sight, because the first may be cut off by the list's top edge and
    // open_route() taps only a title that lies wholly inside.
    open_route(listed_titles().at(1));
    ASSERT_EQ(h.current(), std::string(s::where_detail));
    h.tap(*get("btn_back"));
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::where_home));
    EXPECT_FLOAT_EQ(list()->scroll_offset().y, offset);
    EXPECT_TRUE(get("menu_home_btn")->visible_on_screen());
    // More than one title bar can exist at once, so it is enough that one of them is on screen.
    EXPECT_TRUE(std::ranges::any_of(h.find_all("title_bar"),
                                    [](const auto& bar) { return bar->visible_on_screen(); }));

    // The second round leaves by the back key instead of the button, and with a type chosen, so
    // the filter has to survive as well.
    open_picker();
    h.tap(*picker_row(3)); // art and culture
    h.advance(slide_ms + 900);
    const auto art = titles_of(routes(4));
    open_route(art.front());
    h.key(platform::input::Key::back);
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::where_home));
    EXPECT_EQ(listed_titles(), art);
    EXPECT_EQ(h.find_all("filter_check").at(3)->alpha, 1.0f);
}

TEST_F(Routes, ScreenshotsShowTheRowsThePickerAndTheDetail) {
    open_list();
    const auto row = list()->world_bounds();
    const platform::display::Rect picture{row.x + 14, row.y + 10, 150, 100};
    const auto shot = h.screenshot("where_list");
    // A flat fill or an empty frame has few colours, while a photograph has far more than 100.
    // This tells them apart without fixing the picture.
    EXPECT_GT(shot.colours(picture), 100u) << "the first route's picture";

    open_picker();
    const auto open = h.screenshot("where_picker_open");
    // The chosen row darker than the others, both the greys they are drawn in.
    const auto sample = [&open](const ObjectPtr& row) {
        const auto b = row->world_bounds();
        return open.mean({b.x + 230, b.y + 8, 40, 20});
    };
    EXPECT_FALSE(testing_support::differs(sample(picker_row(0)), {21, 21, 21}, 3));
    EXPECT_FALSE(testing_support::differs(sample(picker_row(1)), {31, 31, 31}, 3));

    // Row 0 is already applied, so there is no refill and no cover to wait for; 650 ms is enough.
    h.tap(*picker_row(0));
    h.advance(slide_ms + 100);
    open_route(listed_titles().at(0));
    const auto detail = h.screenshot("where_detail");
    const auto big = get("plan_detail_picture")->world_bounds();
    EXPECT_GT(detail.colours(
                  platform::display::Rect{big.x + 10, big.y + 10, big.width - 20, big.height - 20}),
              100u);
}

// The SQL goes through the base constructor because it has to run while the database copy is made,
// after the fixture's plans. A test body would come after the harness is built.
class RoutesWithoutBanners : public Routes {
protected:
    RoutesWithoutBanners() : Routes("UPDATE tu_banner SET active = 0 WHERE idList = 8;") {}
};

TEST_F(RoutesWithoutBanners, TheListReachesTheBottomWhenItsBannerListIsEmpty) {
    open_list();
    EXPECT_EQ(h.find("banner"), nullptr);
    const auto bounds = list()->world_bounds();
    const float status = app().stage().status_bar_height();
    // The 60 points the banner would take are the list's.
    EXPECT_FLOAT_EQ(bounds.height, 480 - 44 - 38 - status);
}

} // namespace

namespace {

// Turning the phone (or resizing the window) builds the shown screen again for the new visible
// area: its title bar stays at the top edge, its banner at the bottom, and it shows the same
// routes. Back still leaves it for home.
TEST_F(Routes, ATurnedScreenKeepsItsTitleBarAtTheTopAndItsBannerAtTheBottom) {
    // Each size is applied to the screen left by the one before, so the rebuilding is also tested
    // in a row.
    open_list();
    const auto before = listed_titles();
    for (const auto& [width, height] :
         {std::pair{720, 1480}, std::pair{1480, 720}, std::pair{1280, 720}, std::pair{640, 960}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        app().stage().resize(width, height);
        h.advance(frame);
        const auto area = app().stage().visible_area();
        // Fetched again after each resize, since the rebuilt screen has new objects and a pointer
        // kept from before would describe the old ones.
        const auto bar = get("title_bar");
        const auto banner = get<Image>("banner");
        ASSERT_TRUE(bar && banner);
        EXPECT_FLOAT_EQ(bar->world_bounds().y, area.y + app().stage().status_bar_height());
        EXPECT_FLOAT_EQ(bar->world_bounds().width, area.width);
        EXPECT_FLOAT_EQ(banner->world_bounds().bottom(), area.bottom());
        // The shared search button sits at the right end of the new title bar.
        const auto search = get("search_btn");
        ASSERT_TRUE(search);
        const auto button = search->world_bounds();
        // 22 is half the height of the 44-point title bar, so the button is centred on it.
        EXPECT_NEAR(button.y + button.height / 2, bar->world_bounds().y + 22, 0.01);
        EXPECT_GT(button.x, area.right() - 50);
        EXPECT_LT(button.right(), area.right());
        EXPECT_EQ(h.current(), std::string(s::where_home));
        const auto shown = listed_titles();
        ASSERT_FALSE(shown.empty());
        // Only the first title is compared: the number of rows in sight changes with the height of
        // the area.
        EXPECT_EQ(shown.front(), before.front());
    }
    // After four rebuilds a single back must still reach home, so a rebuild may not add a step to
    // the history.
    h.key(platform::input::Key::back);
    h.advance(400);
    EXPECT_EQ(h.current(), std::string(s::home));
}

} // namespace
