// The favourites list shows what the favourites hold each time it shows again, whatever
// happened on the screens opened over it (a detail, the search, the search's detail) and
// whichever way the visitor came back.

#include "favourites_fixture.hpp"

namespace favourites_test {
namespace {

using platform::input::Key;

class ThreeFavourites : public FavouritesTest {
protected:
    ThreeFavourites() : FavouritesTest(R"({"9001": true, "9003": true, "9004": true})") {}

    /// The top bar's search button on the screen shown now, then the search's cross-fade.
    void open_search() {
        const auto button = h.find("search_touch_handler");
        ASSERT_TRUE(button) << "no search button on " << h.current().value_or("nothing");
        h.tap(*button);
        h.advance(50 + 2 * Clock::frame_ms);
        ASSERT_EQ(h.current(), std::string(s::search_home));
    }
    std::shared_ptr<platform::widgets::TableView> search_list() {
        return std::dynamic_pointer_cast<platform::widgets::TableView>(
            find_in(h.screen_view(std::string(s::search_home)), "search_list"));
    }
    /// The favourite button of the search's first result.
    std::shared_ptr<guide::common::FavouriteToggle> first_result_fav() {
        const auto list = search_list();
        return list && list->row_count() > 0
                   ? std::dynamic_pointer_cast<guide::common::FavouriteToggle>(
                         find_in(list->row_group(0), "fav"))
                   : nullptr;
    }
    void cancel_search() {
        h.tap(*on_screen("cancel_target"));
        h.advance(50 + 2 * Clock::frame_ms);
    }
};

enum class Way { back_control, back_key };

class SearchDetour : public ThreeFavourites, public ::testing::WithParamInterface<Way> {};

// Taken off on its detail, then a look at another spot through the search (whose detail
// starts a stash of its own), then back to the list: the row is gone either way back.
TEST_P(SearchDetour, ASpotTakenOffBeforeASearchLeavesTheListEitherWayBack) {
    open_from_home();
    ASSERT_EQ(open_row(1), shown_name(mirante_square));
    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);

    open_search();
    h.driver().type("zimbro");
    ASSERT_TRUE(first_result_fav());
    h.tap(*find_in(search_list()->row_group(0), "poi_photo"));
    h.advance(300 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::search_detail));
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::search_home));
    cancel_search();
    ASSERT_EQ(h.current(), std::string(s::favorites_detail));

    if (GetParam() == Way::back_key)
        h.key(Key::back);
    else
        h.tap(*on_screen("btn_back"));
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(row_names(), shown_names({ebano_house, zimbro_garden}));
    EXPECT_EQ(h.document("favoritos")["9003"], false);
    // The history stepped back through every screen of the detour.
    EXPECT_EQ(h.history(),
              (std::vector<std::string>{std::string(s::home), std::string(s::favorites_home)}));
    // The rows below moved up and open their own spots.
    EXPECT_EQ(row_fav(1)->poi_id(), zimbro_garden);
    EXPECT_EQ(open_row(1), shown_name(zimbro_garden));
}

INSTANTIATE_TEST_SUITE_P(Ways, SearchDetour, ::testing::Values(Way::back_control, Way::back_key),
                         [](const auto& info) {
                             return info.param == Way::back_key ? "BackKey" : "BackControl";
                         });

TEST_F(ThreeFavourites, MarksChangedInTheSearchShowOnTheListBelowAfterCancel) {
    open_from_home();
    const auto zimbro_fav = row_fav(2);
    open_search();
    // One spot added, one taken off.
    h.driver().type("alvar");
    ASSERT_TRUE(first_result_fav());
    h.tap(first_result_fav()->button());
    h.tap(*on_screen("clear_target"));
    h.driver().type("zimbro");
    ASSERT_TRUE(first_result_fav());
    h.tap(first_result_fav()->button());
    cancel_search();

    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(row_names(), shown_names({alvar_tower, ebano_house, mirante_square}));
    EXPECT_FALSE(empty_text_shown());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(row_fav(i)->isFavorite()) << i;
}

TEST_F(ThreeFavourites, EveryFavouriteTakenOffInTheSearchLeavesTheEmptyText) {
    open_from_home();
    open_search();
    for (const char* name : {"zimbro", "mirante", "bano house"}) {
        h.tap(*on_screen("clear_target"));
        h.driver().type(name);
        ASSERT_TRUE(first_result_fav()) << name;
        h.tap(first_result_fav()->button());
    }
    cancel_search();
    EXPECT_EQ(list()->row_count(), 0u);
    EXPECT_TRUE(empty_text_shown());
}

// A spot taken off on the detail, then marked again in a search opened from that detail:
// the detail and the list below it show it marked.
TEST_F(ThreeFavourites, AMarkChangedInASearchOverTheDetailShowsOnTheDetailAndTheList) {
    open_from_home();
    ASSERT_EQ(open_row(0), shown_name(ebano_house));
    h.tap(*on_screen("fav_touch"));
    h.advance(Clock::frame_ms);
    open_search();
    h.driver().type("bano house");
    ASSERT_TRUE(first_result_fav());
    EXPECT_FALSE(first_result_fav()->isFavorite());
    h.tap(first_result_fav()->button());
    cancel_search();
    ASSERT_EQ(h.current(), std::string(s::favorites_detail));
    const auto toggle =
        std::dynamic_pointer_cast<platform::display::Image>(on_screen("fav_toggle"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->path(), "assets/img/spots/favorito_on.png");

    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(row_names(), shown_names({ebano_house, mirante_square, zimbro_garden}));
}

} // namespace
} // namespace favourites_test
