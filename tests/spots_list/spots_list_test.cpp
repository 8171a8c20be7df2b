/*
 * Runs the spots list screen through its visible behaviour: tabs, filter mark, toggles, banner,
 * favourites, map buttons, photos and the way to the detail and back. Most tests open the list,
 * tap by object name, let simulated time pass and compare the texts in sight with rows queried
 * from the same database. Waits are sums of the animation times they cover, so a changed duration
 * in the app has to be followed here. Tests that need a different database or the real detail
 * screen build their own harness in place of the fixture.
 */
#include "guide/common/poi_row.hpp"
#include "guide/services/distance.hpp"
#include "guide/services/text_fold.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "spots_fixture.hpp"
#include "support/temporary_directory.hpp"

#include <regex>

namespace {

using namespace spots_test;
using guide::services::ucaseACC;
using platform::display::Image;
using platform::display::Text;

// Gives at most count names, folded to the capitals the rows show. Tests pass the number of names
// in sight, so a prefix of the full result is compared.
std::vector<std::string> names_of(const guide::content::RowList& rows, std::size_t count,
                                  const std::string& lang = "en") {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size() && i < count; ++i)
        names.push_back(ucaseACC(rows[i]->text("designation_" + lang)));
    return names;
}

// The status bar is taken off because the screen's own bars start below it.
float visible_height(guide::shell::App& app) {
    return app.stage().visible_area().height - app.stage().status_bar_height();
}

TEST_F(SpotsList, SideMenuEntryShowsCategoryOneWithAllChosenTogglesOffNameOrderAndItsBanner) {
    app().menu->show_side_menu();
    h.advance(300);
    tap("menu_row_spots");
    // The last two terms are the cross fade and the cover's fade, as in open_list; the first two
    // let the menu finish before them.
    h.advance(200 + 300 + 400 + 600);
    EXPECT_EQ(h.current(), std::string(s::spots_list));
    EXPECT_TRUE(get("menu_home_btn")->visible_on_screen());
    EXPECT_TRUE(app().input_free());

    const auto tabs = h.find_all("tab_name");
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(tabs[0])->text(), ucaseACC(app().tr("Visiting")));
    // The current tab's name has its red channel at full; the other tabs' names stay below it.
    EXPECT_EQ(tabs[0]->fill_color()->r, 1.0f);
    EXPECT_LT(tabs[1]->fill_color()->r, 1.0f);

    EXPECT_EQ(image_of("curiosities_toggle"), "assets/img/bt_curio_off_en.png");
    EXPECT_EQ(image_of("nearby_toggle"), "assets/img/bt_nearby_off_en.png");
    const auto checks = h.find_all("filter_check");
    // Seven subcategories of category 1 and the "all" row in front of them.
    ASSERT_EQ(checks.size(), 8u);
    EXPECT_EQ(checks[0]->alpha, 1.0f);
    for (std::size_t i = 1; i < checks.size(); ++i)
        EXPECT_EQ(checks[i]->alpha, 0.0f);
    EXPECT_FALSE(get("filter_panel")->visible);

    const auto rows = query(1);
    const auto shown = texts_in_sight("poi_name");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown, names_of(rows, shown.size()));
    // Rows are drawn on demand: far fewer exist than the category has.
    EXPECT_LT(h.find_all("poi_name").size(), rows.size());

    const auto banner = get<Image>("banner");
    ASSERT_TRUE(banner);
    // Which banner of list 5 comes up is not fixed, so its path only has to be among those the
    // list offers.
    std::vector<std::string> offered;
    for (const auto& row : app().db().returnAsTable(app().db().get_banner_list_by_id(5)))
        offered.push_back("assets/img/banners/" + row->text("image_normal"));
    EXPECT_NE(std::ranges::find(offered, banner->path()), offered.end()) << banner->path();
    EXPECT_EQ(banner->height(), 60);
    // 44 + 40 + 38 = 122 points go to the bars and 56 to the banner. The picture is 60 points
    // high, 4 more than the list gives up for it.
    EXPECT_FLOAT_EQ(list()->view_height(), visible_height(app()) - 44 - 40 - 38 - 56);
    // The list starts 2 points under the filter bar.
    EXPECT_FLOAT_EQ(list()->world_bounds().y, get("filter_bar")->world_bounds().bottom() + 2);
    // The first row shows its photo: a picture, not a plain panel.
    const auto shot = h.screenshot("spots_list_category_1");
    // A patch of 150 by 100 points, 12 points in from the list's top left corner, lies on the
    // first photo. A plain fill would give only a few colours, far below 100.
    const auto first_row = list()->world_bounds();
    EXPECT_GT(shot.colours(platform::display::Rect{first_row.x + 12, first_row.y + 12, 150, 100}),
              100u);
}

TEST_F(SpotsList, ACategoryWithoutBannersShowsNoneAndItsListReaches56PointsFurther) {
    open_list(5);
    // Asked through h.find, because get would record a failure for the object that is meant to be
    // absent.
    EXPECT_EQ(h.find("banner"), nullptr);
    EXPECT_FLOAT_EQ(list()->view_height(), visible_height(app()) - 44 - 40 - 38);
    open_list(2);
    const auto banner = h.find("banner");
    ASSERT_TRUE(banner);
    // The banner's picture is drawn where it lies: many colours, not a plain strip.
    const auto shot = h.screenshot("spots_list_category_2");
    EXPECT_GT(shot.colours(banner->world_bounds()), 20u);
}

TEST_F(SpotsList, TheNotGpsAlertTakesBackAsItsAnswerAndNoMoveLeavesItUp) {
    open_list(1);
    tap("nearby_toggle");
    h.advance(100);
    ASSERT_TRUE(h.alert());
    // Back goes to the alert first. It closes the alert and leaves the toggle off, and the screen
    // below must not take the same key as a move.
    h.key(platform::input::Key::back);
    h.advance(100);
    EXPECT_FALSE(h.alert()) << "Back answered the alert";
    EXPECT_EQ(h.current(), std::string(s::spots_list)) << "and went nowhere";
    EXPECT_EQ(image_of("nearby_toggle"), "assets/img/bt_nearby_off_en.png");

    tap("nearby_toggle");
    h.advance(100);
    ASSERT_TRUE(h.alert());
    // Leaves with the second alert still unanswered; the move itself has to take it down.
    app().goToScreen(s::home, platform::scenes::Effect::cross_fade, 200);
    h.advance(600);
    EXPECT_EQ(h.current(), std::string(s::home));
    EXPECT_FALSE(h.alert()) << "no alert outlives the screen that raised it";
}

TEST_F(SpotsList, NearbyIsRefusedWithoutAPositionThenOrdersByDistanceAndBack) {
    open_list(1);
    tap("nearby_toggle");
    h.advance(100);
    const auto alert = h.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Error");
    EXPECT_EQ(alert->message, app().tr("Not GPS"));
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    // The refusal must leave the toggle's picture off, since the list below is still in name
    // order.
    EXPECT_EQ(image_of("nearby_toggle"), "assets/img/bt_nearby_off_en.png");
    h.driver().answer_alert(0);
    h.advance(100);

    // From here the app has a position, so the same tap that was refused above is now carried out.
    h.fix(37.9850, -20.0300);
    tap("nearby_toggle");
    h.advance(700);
    EXPECT_EQ(image_of("nearby_toggle"), "assets/img/bt_nearby_on_en.png");
    const auto distances = texts_in_sight("poi_distance");
    ASSERT_GE(distances.size(), 2u);
    std::vector<double> km;
    for (const auto& text : distances) {
        EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+\.\d\d kms)"))) << text;
        // stod reads the leading number and stops at the blank, so "12.34 kms" gives 12.34.
        km.push_back(std::stod(text));
    }
    EXPECT_TRUE(std::ranges::is_sorted(km));
    // The order is worked out a second time by nearest_first, from the same position. A list
    // sorted by wrong distances could pass the check above but would differ here.
    EXPECT_EQ(texts_in_sight("poi_name"), names_of(nearest_first(query(1)), distances.size()));

    // The second tap turns the toggle off and brings back the order of the plain query.
    tap("nearby_toggle");
    h.advance(700);
    const auto shown = texts_in_sight("poi_name");
    EXPECT_EQ(shown, names_of(query(1), shown.size()));
}

TEST_F(SpotsList, DistancesCountFromZeroZeroBeforeAFixAndRefreshEvery30SecondsWithoutRedraw) {
    open_list(1);
    for (const auto& text : texts_in_sight("poi_distance"))
        EXPECT_EQ(text, ""); // Calvessa lies thousands of km from 0, 0
    h.fix(37.9850, -20.0300);
    // open_list has already used 1 s, so this ends 29 s after the move began, shortly before the
    // refresh. The new position alone must not change what is drawn. The 2 s that follow carry the
    // clock past 30 s.
    h.advance(28000); // the first refresh falls 30 s after the build
    for (const auto& text : texts_in_sight("poi_distance"))
        EXPECT_EQ(text, "");
    h.advance(2000);
    for (const auto& text : texts_in_sight("poi_distance"))
        EXPECT_EQ(text, "") << "drawn rows keep their distance";
    // Rows drawn from now on show the refreshed distances, in the unchanged name order.
    const auto rows = query(1);
    // The last rows have not been drawn before, so they are made now and read the stored distances
    // after the refresh.
    list()->scroll_to_index(rows.size() - 1, 0);
    h.advance(100);
    const auto distances = texts_in_sight("poi_distance");
    ASSERT_FALSE(distances.empty());
    for (const auto& text : distances)
        EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+\.\d\d kms)"))) << text;
    const auto names = texts_in_sight("poi_name");
    // The last row in name order is still at the end, so the refresh changed distances without
    // sorting.
    EXPECT_EQ(names.back(), ucaseACC(rows.back()->text("designation_en")));
}

TEST_F(SpotsList, CuriositiesListOnlyPoisWithACuriosityAllStarredOrNoPoiText) {
    open_list(1);
    tap("curiosities_toggle");
    EXPECT_EQ(get("build_cover")->alpha, 0.0f) << "a toggle rebuilds without the build cover";
    h.advance(700);
    EXPECT_EQ(image_of("curiosities_toggle"), "assets/img/bt_curio_on_en.png");
    const auto rows = query(1, {}, true);
    const auto shown = texts_in_sight("poi_name");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, names_of(rows, shown.size()));
    // One star for each photo in sight means that no row of this list lacks a curiosity.
    EXPECT_EQ(in_sight("curiosity_star").size(), in_sight("poi_photo").size());
    EXPECT_FALSE(get("no_poi_text")->visible);

    // A subcategory without any curiosity: the list is empty and says so.
    std::optional<std::pair<int, std::size_t>> bare;
    // Searches the content for a subcategory that gives no rows with curiosities on, so the test
    // does not depend on a fixed id. Row 0 is "all" and is passed over. Both loops stop at the
    // first match, which keeps the category and the row's place in the panel, the index tapped
    // further down.
    for (int category = 1; category <= 6 && !bare; ++category) {
        const auto table = guide::spots::subcategories_of(category);
        for (std::size_t row = 1; row < table.size() && !bare; ++row) {
            auto choice = guide::spots::all_chosen(category);
            choice[0] = false;
            choice[table[row].id] = true;
            if (query(category, choice, true).empty())
                bare = {category, row};
        }
    }
    ASSERT_TRUE(bare) << "the content has a subcategory without curiosities";
    open_list(bare->first);
    tap("filter_touch");
    h.advance(600);
    h.tap(*h.find_all("filter_row").at(bare->second));
    // The slide with its wait takes 600 ms, the cover then stays 500 and fades for 300, and 100
    // are to spare.
    h.advance(600 + 500 + 300 + 100);
    // The reopened list starts with the toggle off, so this tap turns curiosities on.
    tap("curiosities_toggle");
    h.advance(700);
    EXPECT_EQ(list()->row_count(), 0u);
    EXPECT_TRUE(get("no_poi_text")->visible_on_screen());
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(get("no_poi_text"))->text(), app().tr("No POI"));

    // The filter bar marks that a filter is on, and the empty list offers the way back to
    // every spot of the category.
    EXPECT_TRUE(get("filter_mark")->visible_on_screen());
    ASSERT_TRUE(get("show_all_spots")->visible_on_screen());
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(get("show_all_spots_text"))->text(),
              "SHOW ALL SPOTS");
    h.screenshot("spots_list_empty_filtered");
    h.tap(*get("show_all_spots_button"));
    h.advance(1500);
    // The button clears the filter and the curiosities toggle together; with either left on, the
    // count would not match the plain query of the category.
    EXPECT_EQ(list()->row_count(), query(bare->first).size());
    EXPECT_FALSE(get("no_poi_text")->visible);
    EXPECT_FALSE(get("show_all_spots")->visible);
    EXPECT_FALSE(get("filter_mark")->visible);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::widgets::Button>(get("curiosities_toggle"))
                  ->image_path(),
              "assets/img/bt_curio_off_en.png");
}

// Each category's list shows a banner of its own banner list, the numbers written here
// apart from the app's table: 1 uses list 5, 2 list 2, 3 list 6, 4 list 3, 5 list 4, 6 list 7.
TEST_F(SpotsList, EachCategoryShowsABannerOfItsOwnList) {
    const std::pair<int, std::int64_t> lists[] = {{1, 5}, {2, 2}, {3, 6}, {4, 3}, {5, 4}, {6, 7}};
    for (const auto& [category, list_id] : lists) {
        open_list(category);
        std::vector<std::string> pictures;
        for (const auto& banner :
             app().db().returnAsTable(app().db().get_banner_list_by_id(list_id)))
            pictures.push_back("assets/img/banners/" + banner->text("image_normal"));
        const auto shown = std::dynamic_pointer_cast<platform::display::Image>(
            testing_support::find_in(h.screen_view(), "banner"));
        // A banner list without pictures may leave the object out or keep it hidden; both pass.
        // The test of shown comes first so that a null pointer is not followed.
        if (pictures.empty()) {
            EXPECT_FALSE(shown && shown->visible_on_screen()) << category;
            continue;
        }
        ASSERT_TRUE(shown) << category;
        EXPECT_NE(std::ranges::find(pictures, shown->path()), pictures.end())
            << "category " << category << " shows " << shown->path();
    }
}

// The mark on the filter bar is up exactly while a subcategory filter is applied; an empty
// list that no filter made has no way back to show.
TEST_F(SpotsList, TheFilterBarMarksAnAppliedFilter) {
    open_list(1);
    EXPECT_FALSE(get("filter_mark")->visible);
    tap("filter_touch");
    h.advance(600);
    // Row 1 is the first real subcategory, since row 0 stands for "all".
    h.tap(*h.find_all("filter_row").at(1));
    h.advance(600 + 500 + 300 + 100);
    EXPECT_TRUE(get("filter_mark")->visible_on_screen());
    const auto mark = get("filter_mark")->world_bounds();
    const auto label = get("filter_label")->world_bounds();
    EXPECT_GT(mark.x, label.right());
    // A filter is on, but the list has rows, so the way back to all spots stays hidden.
    EXPECT_FALSE(get("show_all_spots")->visible);
    tap("filter_touch");
    h.advance(600);
    h.tap(*h.find_all("filter_row").at(0));
    h.advance(600 + 500 + 300 + 100);
    EXPECT_FALSE(get("filter_mark")->visible);
}

TEST_F(SpotsList, AFavouriteToggledOnARowIsWrittenAtOnceAndKeptOnReentry) {
    open_list(1);
    // The favourites document is keyed by the spot's id written as text.
    const auto id = std::to_string(*query(1)[0]->integer("id"));
    const auto first_fav = in_sight("fav_button").at(0);
    h.tap(*first_fav);
    // No time passes between the tap and this check, so the write must happen in the tap itself.
    EXPECT_EQ(h.document("favoritos")[id], true);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::widgets::Button>(first_fav)->image_path(),
              guide::common::kFavouriteOnImage);
    EXPECT_TRUE(detail.entered.empty()) << "a tap on the favourite is not a row tap";
    open_list(1);
    // Looked up again, because first_fav belongs to the list that open_list discarded. The new
    // button can know its state only from what was stored.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::widgets::Button>(in_sight("fav_button").at(0))
                  ->image_path(),
              guide::common::kFavouriteOnImage);
    h.tap(*in_sight("fav_button").at(0));
    EXPECT_EQ(h.document("favoritos")[id], false);
}

TEST_F(SpotsList, TheCurrentTabDoesNothingAndTheLastTabScrollsSixteenInsideWithTheLeftArrow) {
    open_list(1);
    EXPECT_FALSE(h.find("tab_arrow_left")->visible);
    EXPECT_TRUE(h.find("tab_arrow_right")->visible);
    const auto first_list = list();
    tap_tab(1);
    h.advance(1000);
    // The same table object shows that nothing was rebuilt; equal contents would not prove it.
    EXPECT_EQ(list(), first_list);

    // Built on Shopping, whose tab ends off screen, the strip shows that tab 39 points inside
    // the right edge and a part of the last one.
    open_list(5);
    auto strip = get<platform::widgets::ScrollView>("tab_strip");
    const float width = app().stage().visible_area().width;
    const auto fifth = h.find_all("tab_name").at(4);
    const auto last = h.find_all("tab_name").at(5);
    // xMax gives the tab's right edge in the strip's own coordinates, so taking off the scroll
    // offset gives its place on screen. With a width of 320 and a tab ending at 400, the offset
    // must be 400 - 281 = 119 to leave it 39 points inside.
    ASSERT_GT(xMax(*fifth), width);
    EXPECT_FLOAT_EQ(xMax(*fifth) - strip->scroll_offset().x, width - 39);
    EXPECT_TRUE(h.find("tab_arrow_left")->visible);
    EXPECT_TRUE(h.find("tab_arrow_right")->visible);
    // Keeping this pointer also keeps the old table alive, so a new one cannot turn up at the same
    // address and look unchanged.
    const auto list_before = list();
    const auto cover = get("build_cover");
    EXPECT_EQ(cover->alpha, 0.0f);
    // Only a part of the last tab is on screen, so the tap goes 5 points inside the right edge and
    // not to the tab's middle.
    h.tap(width - 5, last->world_bounds().y + 5);
    // Half of the 300 ms fade gives alpha 0.5; the tolerance of 0.06 stands for 18 ms of it.
    h.advance(150);
    EXPECT_NEAR(cover->alpha, 0.5f, 0.06f) << "the build cover fades in over 300 ms";
    h.advance(100);
    // 250 ms after the tap the strip has finished scrolling, while the cover is still fading in.
    // The tab colours have changed by then, before the list is rebuilt.
    EXPECT_FLOAT_EQ(xMax(*last) - strip->scroll_offset().x, width - 16);
    EXPECT_TRUE(h.find("tab_arrow_left")->visible);
    EXPECT_FALSE(h.find("tab_arrow_right")->visible);
    EXPECT_EQ(last->fill_color()->r, 1.0f);
    EXPECT_LT(fifth->fill_color()->r, 1.0f);
    // Brings the time since the tap to 500 ms: 300 of fade, then the 200 the cover waits. The list
    // has been replaced beneath it by now.
    h.advance(50 + 200);
    EXPECT_NE(list(), list_before) << "rebuilt once the cover is opaque";
    EXPECT_EQ(cover->alpha, 1.0f) << "and it waits 200 ms before fading out";
    h.advance(300 + 50);
    EXPECT_EQ(cover->alpha, 0.0f);
    const auto shown = texts_in_sight("poi_name");
    EXPECT_EQ(shown, names_of(query(6), shown.size()));

    // A drag shows both arrows; reaching the start while moving right leaves only the right.
    const auto strip_bounds = strip->world_bounds();
    const float y = strip_bounds.y + 20;
    // Two short moves to the right start the drag, and both arrows are checked while the finger is
    // still down. The move to 310 then pulls the strip past its start, and the last second lets it
    // come to rest at exactly 0.
    h.touch(platform::input::TouchPhase::began, 100, y);
    h.touch(platform::input::TouchPhase::moved, 120, y);
    h.touch(platform::input::TouchPhase::moved, 140, y);
    h.advance(34);
    EXPECT_TRUE(h.find("tab_arrow_left")->visible);
    EXPECT_TRUE(h.find("tab_arrow_right")->visible);
    h.touch(platform::input::TouchPhase::moved, 310, y);
    h.touch(platform::input::TouchPhase::ended, 310, y);
    h.advance(1000);
    EXPECT_FLOAT_EQ(strip->scroll_offset().x, 0);
    EXPECT_FALSE(h.find("tab_arrow_left")->visible);
    EXPECT_TRUE(h.find("tab_arrow_right")->visible);

    // Built on the last category, the strip starts with that tab 14 points inside.
    open_list(6);
    // open_list built a new screen, so the strip held until now is no longer the one shown.
    strip = get<platform::widgets::ScrollView>("tab_strip");
    EXPECT_FLOAT_EQ(xMax(*h.find_all("tab_name").at(5)) - strip->scroll_offset().x, width - 14);
    EXPECT_TRUE(h.find("tab_arrow_left")->visible);
    EXPECT_FALSE(h.find("tab_arrow_right")->visible);
}

TEST_F(SpotsList, EachTabArrowShowsExactlyWhenTabsLieOutOfSightOnItsSide) {
    const float width = app().stage().visible_area().width;
    // Works out from the tabs' positions which arrows are due and compares that with the arrows
    // shown. Half a point of tolerance keeps rounding from counting as a hidden tab. With a width
    // of 320, a last tab ending at 400 and an offset of 60, its edge lies at 340, so the right
    // arrow must show.
    const auto arrows_agree = [&](const char* when) {
        const auto strip = get<platform::widgets::ScrollView>("tab_strip");
        const auto names = h.find_all("tab_name");
        const float left = strip->world_bounds().x;
        const bool hidden_left = names.front()->world_bounds().x < left - 0.5f;
        const bool hidden_right = xMax(*names.back()) - strip->scroll_offset().x > width + 0.5f;
        EXPECT_EQ(h.find("tab_arrow_left")->visible, hidden_left) << when;
        EXPECT_EQ(h.find("tab_arrow_right")->visible, hidden_right) << when;
    };
    open_list(1);
    arrows_agree("built on the first category");
    // The partly hidden tab at the right edge: tapping it scrolls the first out of sight.
    const auto names = h.find_all("tab_name");
    // Finds the tab that begins inside the right edge and ends beyond it. Which one that is
    // depends on the width and the language, so it is not fixed by number.
    const auto partly = std::ranges::find_if(names, [&](const auto& name) {
        return name->world_bounds().x < width && xMax(*name) > width;
    });
    ASSERT_NE(partly, names.end());
    h.tap(width - 5, (*partly)->world_bounds().y + 5);
    // 100 ms falls inside the scroll, so the arrows have to follow the strip as it moves and not
    // only once it rests.
    h.advance(100);
    arrows_agree("halfway through the scroll");
    h.advance(1000);
    EXPECT_GT(get<platform::widgets::ScrollView>("tab_strip")->scroll_offset().x, 0);
    EXPECT_TRUE(h.find("tab_arrow_left")->visible);
    arrows_agree("after the tap on the partly hidden tab");
    // The left arrow shows in the picture: it differs from the strip beside it.
    const auto left_arrow = h.find("tab_arrow_left")->world_bounds();
    const auto strip_shot = h.screenshot("spots_list_tabs_scrolled");
    // More than two colours in the arrow's bounds mean that a picture was drawn there; being
    // marked visible would not show that.
    EXPECT_GT(strip_shot.colours(left_arrow), 2u);
    tap_tab(1);
    h.advance(1000);
    arrows_agree("back on the first tab");
    for (int category = 1; category <= static_cast<int>(names.size()); ++category) {
        open_list(category);
        arrows_agree("built on a category");
    }
}

TEST_F(SpotsList, ACategoryChangeResetsTheFilterToAllButKeepsBothToggles) {
    open_list(1);
    // The position has to come first, or the nearby toggle would raise its alert and stay off.
    h.fix(37.9850, -20.0300);
    tap("nearby_toggle");
    h.advance(700);
    tap("curiosities_toggle");
    h.advance(700);
    tap("filter_touch");
    h.advance(600);
    h.tap(*h.find_all("filter_row").at(2));
    h.advance(1500);
    tap_tab(2);
    // The cover takes 300 ms to fade in, stays 200 and fades out over 300, which makes 800 of
    // these 900 ms.
    h.advance(300 + 600);
    EXPECT_EQ(image_of("nearby_toggle"), "assets/img/bt_nearby_on_en.png");
    EXPECT_EQ(image_of("curiosities_toggle"), "assets/img/bt_curio_on_en.png");
    const auto checks = h.find_all("filter_check");
    // Four rows are the table of category 2, and the check on row 0 shows that the subcategory
    // chosen in category 1 was dropped.
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(checks[0]->alpha, 1.0f);
    const auto shown = texts_in_sight("poi_name");
    // Both toggles show in the rows as well as in their pictures: only spots with a curiosity,
    // nearest first.
    EXPECT_EQ(shown, names_of(nearest_first(query(2, {}, true)), shown.size()));
}

TEST_F(SpotsList, ARowTapOpensTheDetailWithTheTopBarAndTheReturnUpdatesItsFavourite) {
    open_list(1);
    const auto photo = in_sight("poi_photo").at(0);
    h.tap(*photo);
    // Looked for before any time passes, since the highlight goes up with the tap and is gone 300
    // ms later, when the detail is entered.
    const auto highlight = in_sight("tap_row").empty() ? nullptr : in_sight("tap_row").at(0);
    ASSERT_TRUE(highlight);
    h.advance(150);
    EXPECT_TRUE(highlight->visible) << "the highlight stays up for 300 ms";
    h.advance(150);
    EXPECT_FALSE(highlight->visible);
    EXPECT_EQ(h.current(), std::string(s::spots_detail));
    ASSERT_EQ(detail.entered.size(), 1u);
    const auto& params = detail.entered[0];
    EXPECT_EQ(params.poi_info->integer("id"), query(1)[0]->integer("id"));
    EXPECT_EQ(params.poi_categ, app().tr("Visiting"));
    // The row's own toggle is handed over, not a copy of its state, so the list can update that
    // same object when the detail returns.
    const auto fav = std::dynamic_pointer_cast<guide::common::FavouriteToggle>(params.btn_fav);
    ASSERT_TRUE(fav);
    EXPECT_FALSE(fav->isFavorite());
    ASSERT_TRUE(params.top_bar_group);
    std::vector<std::string> order;
    for (const auto& child : params.top_bar_group->children())
        order.push_back(child->name);
    ASSERT_GE(order.size(), 4u);
    // The order counts: the title bar must be the first child, which the test of a turned screen
    // also relies on when it reads front().
    EXPECT_EQ(order,
              (std::vector<std::string>{"title_bar", "status_strip", "title_text", "title_icon",
                                        "close_map_overlay", "close_map_overlay_touch"}));
    EXPECT_EQ(app().top_bar_group, params.top_bar_group);

    // What the detail's toggle and back control do.
    app().favoritos().set_favourite(fav->poi_id(), true);
    auto back = std::make_shared<guide::shell::MoveParams>();
    back->btn_fav = params.btn_fav;
    back->is_favorito = true;
    back->top_bar_group = params.top_bar_group;
    // Stands in for the detail's Back. It returns the toggle and the top bar group that came with
    // the row, and is_favorito carries the new state.
    app().goToScreen(*app().getPrevious(), platform::scenes::Effect::slide_from_left, 200, back);
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::spots_list));
    EXPECT_TRUE(fav->isFavorite());
    EXPECT_EQ(fav->button().image_path(), guide::common::kFavouriteOnImage);
    EXPECT_TRUE(get("title_bar")->visible_on_screen());
    EXPECT_TRUE(app().input_free());
}

TEST_F(SpotsList, ADraggedRowOpensNoDetailAndADragFromAMapButtonOpensNoMap) {
    open_list(1);
    h.fix(37.9850, -20.0300);
    const auto photo = in_sight("poi_photo").at(1)->world_bounds();
    // The finger moves 120 points up within 300 ms, which must scroll the list and not end as a
    // tap on the photo where it began.
    h.drag(photo.x + 90, photo.y + 60, photo.x + 90, photo.y - 60, 300);
    h.advance(500);
    EXPECT_TRUE(detail.entered.empty());
    EXPECT_GT(list()->scroll_offset().y, 50);

    list()->scroll_to_top(0);
    h.advance(100);
    const auto map = in_sight("map_button").at(1)->world_bounds();
    // Starts inside the map button and ends 116 points higher, so the button has to give the touch
    // up to the list.
    h.drag(map.x + 29, map.y + 16, map.x + 29, map.y - 100, 300);
    h.advance(500);
    EXPECT_TRUE(detail.entered.empty());
    EXPECT_GT(list()->scroll_offset().y, 50) << "the drag scrolled the list";
    EXPECT_EQ(h.find("myMap"), nullptr);
    EXPECT_FALSE(h.alert());

    list()->scroll_to_top(0);
    h.advance(1000);
    h.tap(*in_sight("map_button").at(0));
    h.advance(100);
    EXPECT_TRUE(h.find("myMap")) << "a clean tap opens the map";
    EXPECT_TRUE(detail.entered.empty()) << "a map button tap is not a row tap";
    EXPECT_FALSE(get("menu_home_btn")->visible);
    h.advance(1500);
    // The first Back closes only the map and leaves the list as the current screen.
    h.key(platform::input::Key::back);
    h.advance(100);
    EXPECT_EQ(h.find("myMap"), nullptr);
    EXPECT_EQ(h.current(), std::string(s::spots_list));
}

// With no position set, a map button gives the same refusal as the nearby toggle, and no map is
// created.
TEST_F(SpotsList, AMapButtonBeforeAFixShowsTheNotGpsAlert) {
    open_list(1);
    h.tap(*in_sight("map_button").at(0));
    h.advance(100);
    ASSERT_TRUE(h.alert());
    EXPECT_EQ(h.alert()->title, "Error");
    EXPECT_EQ(h.alert()->message, app().tr("Not GPS"));
    EXPECT_EQ(h.find("myMap"), nullptr);
}

TEST(SpotsListPhotos, AMissingPhotoFallsBackToNoPicWrittenIntoTheRow) {
    // A copy of the content whose visiting spots all name a photo that does not exist.
    const testing_support::TemporaryDirectory scratch("spots-photos");
    const auto copy = scratch.path() / "content.sqlite3";
    std::filesystem::copy_file(
        std::filesystem::path(CALVESSA_TEST_RESOURCES) / "assets/db/db.sqlite3", copy);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &raw), SQLITE_OK);
    const guide::content::Connection connection(raw);
    // Reaches the spots through their type, so each spot whose type belongs to category 1 gets the
    // missing name.
    guide::content::execute(raw, "UPDATE tu_poi SET file = 'missing_photo.jpg' WHERE idPoiType IN "
                                 "(SELECT id FROM tu_poiType WHERE id_category = 1)");

    // Declared before the harness for the same reason as in the fixture: the probe writes to it by
    // reference.
    DetailLog detail;
    auto options = options_with_probe(detail, "en", {});
    options.modules->open_database = [copy](guide::shell::App& app) {
        // The statements as written read the edited rows; the folded copies hold the old ones.
        return std::make_shared<guide::content::DB>(
            copy, app.app_lang(), [](std::string_view) {}, guide::content::QueryForm::as_written);
    };
    testing_support::Harness h(options);
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 400, params);
    h.advance(400 + 600);
    const auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
    ASSERT_TRUE(list);
    const auto row = list->row_group(0);
    ASSERT_TRUE(row);
    std::shared_ptr<Image> photo;
    for (const auto& child : row->children())
        if (child->name == "poi_photo")
            photo = std::dynamic_pointer_cast<Image>(child);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->path(), "assets/img/spots/pois_imgs/no_pic.png");
    h.tap(*photo);
    h.advance(300);
    ASSERT_EQ(detail.entered.size(), 1u);
    // The fallback name has to be in the row itself, because the detail gets that row and would
    // otherwise look for the missing file again.
    EXPECT_EQ(detail.entered[0].poi_info->text("file_name"), "no_pic.png");
}

// Runs the list with Portuguese texts, so rows show designation_pt.
class SpotsListInPortuguese : public SpotsList {
protected:
    SpotsListInPortuguese() : SpotsList("pt") {}
};

TEST_F(SpotsListInPortuguese, ALongNameShowsTheWholeLinesItsBoxHoldsEndingInAnEllipsis) {
    const std::string long_name = "Centro Interpretativo do Porto Velho";
    // The spot's category is not written down here, so each is queried until the name turns up.
    // The test returns after the first match and reaches FAIL only if no category has it.
    for (int category = 1; category <= 6; ++category) {
        const auto rows = query(category);
        const auto found = std::ranges::find_if(
            rows, [&](const auto& row) { return row->text("designation_pt") == long_name; });
        if (found == rows.end())
            continue;
        open_list(category);
        // The place in the query result is also the row's index in the list, which opens with all
        // chosen and in name order.
        const auto index = static_cast<std::size_t>(found - rows.begin());
        list()->scroll_to_index(index, 0);
        h.advance(100);
        const auto row = list()->row_group(index);
        ASSERT_TRUE(row);
        std::shared_ptr<Text> name;
        std::shared_ptr<DisplayObject> box;
        for (const auto& child : row->children()) {
            if (child->name == "poi_name")
                name = std::dynamic_pointer_cast<Text>(child);
            if (child->name == "poi_name_box")
                box = child;
        }
        ASSERT_TRUE(name);
        ASSERT_TRUE(box);
        // text() still gives the whole name; only lines() and cut() tell that the drawing was
        // shortened.
        EXPECT_EQ(name->text(), ucaseACC(long_name));
        EXPECT_TRUE(name->cut());
        EXPECT_TRUE(name->lines().back().ends_with(platform::display::ellipsis));
        // Counts full line heights for the lines above and only 15 points for the last one. Two
        // lines of 18 points end at y + 18 + 15 = y + 33, and that must not pass the bottom of the
        // box.
        const float glyphs_bottom =
            name->y + name->line_height() * static_cast<float>(name->lines().size() - 1) + 15;
        EXPECT_LE(glyphs_bottom, platform::display::yMax(*box))
            << name->lines().size() << " lines in a box of " << box->height();
        h.screenshot("spots_list_long_name_pt");
        return;
    }
    FAIL() << "the content has no spot named " << long_name;
}

TEST(SpotsListWithTheDetail, AFavouriteToggledOnTheDetailShowsOnTheRowAfterBack) {
    // Uses a harness with the standard screens, so the real detail and its favourite button take
    // part and not the probe.
    testing_support::Harness h;
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(s::spots_list, platform::scenes::Effect::none, 0, params);
    h.advance(1000);
    auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
    ASSERT_TRUE(list);
    const auto row = list->row_group(0);
    ASSERT_TRUE(row);
    std::shared_ptr<guide::common::FavouriteToggle> fav;
    for (const auto& child : row->children())
        if (child->name == "fav")
            fav = std::dynamic_pointer_cast<guide::common::FavouriteToggle>(child);
    ASSERT_TRUE(fav);
    h.tap(*row->children().front()); // the photo
    // The detail opens when the row's highlight ends after 300 ms, so 400 is enough to be on it.
    h.advance(400);
    ASSERT_EQ(h.current(), std::string(s::spots_detail));
    const auto touch = h.find("fav_touch");
    ASSERT_TRUE(touch);
    h.tap(*touch);
    h.advance(100);
    h.key(platform::input::Key::back);
    h.advance(400);
    EXPECT_EQ(h.current(), std::string(s::spots_list));
    // This is the toggle found before the detail opened, so the row was updated in place and not
    // replaced by a new one.
    EXPECT_TRUE(fav->isFavorite());
    EXPECT_EQ(fav->button().image_path(), guide::common::kFavouriteOnImage);
    EXPECT_EQ(h.document("favoritos")[std::to_string(fav->poi_id())], true);
    EXPECT_TRUE(h.find("title_bar")->visible_on_screen());
    EXPECT_TRUE(h.app().input_free());
}

TEST_F(SpotsList, TheTitleScrollsTheListBackToItsTop) {
    open_list(1);
    // Jumps without animation, so the offset is already large when the title is tapped.
    list()->scroll_to_index(10, 0);
    h.advance(100);
    ASSERT_GT(list()->scroll_offset().y, 100);
    tap("title_touch");
    h.advance(400 + 100);
    EXPECT_FLOAT_EQ(list()->scroll_offset().y, 0);
}

TEST_F(SpotsList, ThePhotosOfTheRowsThatScrollInNextAreDecodedBeforeTheyShowAndTheListThenRests) {
    open_list(1);
    const auto table = list();
    // Leaves at least three rows undrawn. With 5 drawn, the count must be over 8, so rows 5, 6 and
    // 7 exist for the checks below.
    ASSERT_GT(table->row_count(), table->drawn_row_count() + 3);
    // Decoded in the frames after the list showed, which drew nothing new.
    EXPECT_GE(h.runtime().decode_ahead().decoded(), 3u);
    EXPECT_FALSE(h.runtime().decode_ahead().waiting());
    const std::size_t next = table->drawn_row_count();
    // row_group gives nothing for a row that has not been drawn, which shows that the next one is
    // really new.
    ASSERT_FALSE(table->row_group(next));

    // The rows scrolled in then only place what is ready.
    const int decoded = app().assets().pictures_decoded();
    // The jump draws the new rows within the call, with no frame between. An unchanged count of
    // decoded pictures then means that their photos were ready beforehand.
    table->scroll_to_index(next, 0);
    ASSERT_TRUE(table->row_group(next + 2));
    EXPECT_EQ(app().assets().pictures_decoded(), decoded);
    // The next rows' photos are decoded in turn, and then nothing is due for long.
    h.frames_drawn_over(1000);
    EXPECT_FALSE(h.runtime().decode_ahead().waiting());
    // No value means that nothing is due at all, so it counts as a very long rest. Otherwise the
    // next work must lie more than a second away.
    EXPECT_GT(h.runtime().idle_for().value_or(1e9), 1000);
}

} // namespace

namespace spots_test {

// Turned while a spot's detail lies over the list: the list kept behind it was built for the
// old shape, so Back shows it built again for the new one (title bar along the new top edge
// and as wide as the new visible area, banner at the bottom, the same category), and the title
// bar it handed to the detail moves with the top edge meanwhile.
TEST_F(SpotsList, AListKeptUnderItsDetailThroughATurnIsBuiltForTheNewShapeWhenShownAgain) {
    open_list(2);
    const auto names = texts_in_sight("poi_name");
    ASSERT_FALSE(names.empty());
    h.tap(*in_sight("poi_photo").at(0));
    h.advance(300);
    ASSERT_EQ(h.current(), std::string(s::spots_detail));
    const auto handed = detail.entered.at(0).top_bar_group;
    ASSERT_TRUE(handed && !handed->children().empty());
    // Each new shape gets a single frame before the check, so the bar handed to the detail has to
    // move at once. The last shape is the one the list must be built for afterwards.
    for (const auto& [width, height] :
         {std::pair{720, 1480}, std::pair{1480, 720}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        app().stage().resize(width, height);
        h.advance(platform::anim::Clock::frame_ms);
        const auto area = app().stage().visible_area();
        EXPECT_FLOAT_EQ(handed->children().front()->world_bounds().y,
                        area.y + app().stage().status_bar_height());
    }
    app().go_back();
    h.advance(1000);
    ASSERT_EQ(h.current(), std::string(s::spots_list));
    const auto area = app().stage().visible_area();
    const auto bar = get("title_bar");
    const auto banner = get("banner");
    ASSERT_TRUE(bar && banner);
    EXPECT_FLOAT_EQ(bar->world_bounds().y, area.y + app().stage().status_bar_height());
    EXPECT_FLOAT_EQ(bar->world_bounds().width, area.width);
    EXPECT_FLOAT_EQ(banner->world_bounds().bottom(), area.bottom());
    EXPECT_EQ(texts_in_sight("poi_name").front(), names.front());
    // The old bar and the new one may both still exist. Any that can be seen must lie at the same
    // height, or a bar from the old shape would still be showing.
    for (const auto& shown : h.find_all("title_bar")) {
        if (shown->visible_on_screen()) {
            EXPECT_FLOAT_EQ(shown->world_bounds().y, bar->world_bounds().y) << "none left over";
        }
    }
    // One Back leads home, so building the list again has not left a second list on the way.
    h.key(platform::input::Key::back);
    h.advance(400);
    EXPECT_EQ(h.current(), std::string(s::home));
}

} // namespace spots_test
