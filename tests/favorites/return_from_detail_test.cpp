// Opening the favourites detail from a row, and coming back after the spot was taken off (or
// not) there: the row goes, the rows below move up and keep their own spots.

#include "favourites_fixture.hpp"
#include "guide/shell/side_menu.hpp"

namespace favourites_test {
namespace {

using platform::input::Key;

TEST_F(OneFavourite, TakenOffOnTheDetailItsRowGoesAndTheEmptyTextShows) {
    open_from_home();
    EXPECT_EQ(open_row(0), shown_name(zimbro_garden));
    take_off_on_detail_and_return();
    EXPECT_EQ(list()->row_count(), 0u);
    // Not a blank screen: the list tells it holds nothing, as when it is built empty.
    EXPECT_TRUE(empty_text_shown());
    EXPECT_EQ(h.find_all("empty_favourites_text").size(), 1u);
    EXPECT_EQ(h.document("favoritos"), (nlohmann::json{{"9001", false}}));
    EXPECT_TRUE(app().input_free());
    // The title bar came back with the return.
    EXPECT_TRUE(on_screen("title_text"));
    EXPECT_TRUE(h.find("menu_home_btn")->visible_on_screen());
}

TEST_F(OneFavourite, AReturnWithTheSpotStillMarkedLeavesTheList) {
    open_from_home();
    const auto fav = row_fav(0);
    open_row(0);
    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);
    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(row_names(), shown_names({zimbro_garden}));
    EXPECT_EQ(row_fav(0), fav);
    EXPECT_TRUE(fav->isFavorite());
}

class ThreeMarked : public FavouritesTest {
protected:
    ThreeMarked() : FavouritesTest(R"({"9001": true, "9003": true, "9004": true})") {}
};

TEST_F(ThreeMarked, TheSecondTakenOffOnTheDetailLeavesTheSecondRowOpeningTheThird) {
    open_from_home();
    ASSERT_EQ(row_names(), shown_names({ebano_house, mirante_square, zimbro_garden}));
    EXPECT_EQ(open_row(1), shown_name(mirante_square));
    take_off_on_detail_and_return();
    EXPECT_EQ(row_names(), shown_names({ebano_house, zimbro_garden}));
    EXPECT_FALSE(h.find("empty_favourites_text"));
    const auto moved_up = row_fav(1);
    EXPECT_EQ(moved_up->poi_id(), zimbro_garden);
    EXPECT_EQ(moved_up->row_index, 2u);

    // The second row now opens, and takes off, the third spot.
    EXPECT_EQ(open_row(1), shown_name(zimbro_garden));
    take_off_on_detail_and_return();
    EXPECT_EQ(row_names(), shown_names({ebano_house}));
    EXPECT_EQ(h.document("favoritos"),
              (nlohmann::json{{"9001", false}, {"9003", false}, {"9004", true}}));
}

TEST_F(ThreeMarked, ARowHandsTheDetailItsSpotRowIndexButtonAndTheStillTitleBar) {
    open_from_home();
    const auto title = on_screen("title_text");
    h.tap(*row_part(2, "poi_photo"));
    h.advance(100);
    // Mid-slide the list's title bar stands in front of both screens, on the display root.
    ASSERT_TRUE(app().top_bar_group);
    EXPECT_EQ(app().top_bar_group->parent(), &h.runtime().stage().root());
    EXPECT_EQ(title->parent(), app().top_bar_group.get());
    h.advance(100 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_detail));
    EXPECT_EQ(on_screen("title_text"), title) << "the detail took the group in";

    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);
    EXPECT_EQ(app().stash.row_index, 3);
    EXPECT_EQ(app().stash.is_favorito, false);
    const auto fav = std::dynamic_pointer_cast<guide::common::FavouriteToggle>(app().stash.btn_fav);
    ASSERT_TRUE(fav);
    EXPECT_EQ(fav->poi_id(), zimbro_garden);
}

TEST_F(FiveFavourites, TheThirdTakenOffAndBackByTheKeyLeavesEveryOtherRowWithItsSpot) {
    open_from_home();
    ASSERT_EQ(row_names(),
              shown_names({alvar_tower, cais_lodge, ebano_house, mirante_square, zimbro_garden}));
    EXPECT_EQ(open_row(2), shown_name(ebano_house));
    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(row_names(), shown_names({alvar_tower, cais_lodge, mirante_square, zimbro_garden}));
    EXPECT_EQ(open_row(0), shown_name(alvar_tower));
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    EXPECT_EQ(open_row(3), shown_name(zimbro_garden));
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);

    // The row button of a row that moved up changes its own spot.
    h.tap(row_fav(2)->button());
    h.advance(300 + Clock::frame_ms);
    EXPECT_EQ(h.document("favoritos")["9003"], false);
    EXPECT_EQ(h.document("favoritos")["9001"], true);
    EXPECT_EQ(row_names(), shown_names({alvar_tower, cais_lodge, zimbro_garden}));
}

} // namespace
} // namespace favourites_test
