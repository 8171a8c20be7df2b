// Into the search's detail and back, and out of the search to the screen that opened it.

#include "search_fixture.hpp"
#include "support/screen_names.hpp"

namespace search_test {
namespace {

using platform::input::Key;

// The detail is left by its btn_back or by the back key, the search by Cancel or the back key; the
// same checks run for either.
enum class Way { on_screen, back_key };

class DetailRoundTrip : public Search, public ::testing::WithParamInterface<Way> {};

TEST_P(DetailRoundTrip, AFavouriteTakenOffOnTheDetailShowsOffOnReturn) {
    open_search_from();
    h.driver().type("caf");
    const auto names = shown_names();
    // Row 1 stands for one spot throughout: its button, its photo, its name in names and result 1
    // of the same query further down. The toggle is held across the move, so that the later checks
    // read the very row that was left.
    const auto fav = fav_of_row(1);
    ASSERT_TRUE(fav) << "the second result is drawn";
    h.tap(fav->button());
    ASSERT_TRUE(fav->isFavorite());
    const std::string id = std::to_string(fav->poi_id());

    const auto group_before = app().top_bar_group;
    const auto photo = find_in(list()->row_group(1), "poi_photo");
    ASSERT_TRUE(photo);
    h.tap(*photo);
    // No time has passed since the tap, so the field has to go, with its keyboard focus, as the
    // move is asked for and not when it ends.
    EXPECT_FALSE(field()->visible);
    EXPECT_FALSE(field()->focused());
    h.advance(300);
    ASSERT_EQ(h.current(), std::string(s::search_detail));
    EXPECT_EQ(app().top_bar_group, group_before) << "the search hands no title bar over";
    EXPECT_TRUE(h.find("own_title_bar")) << "the detail draws its own";
    // Its tag names the spot's main category, not the subcategory the row's tag shows.
    const auto result = app().db().returnAsTable(app().db().search_pois("caf")).at(1);
    const auto tag =
        std::dynamic_pointer_cast<platform::display::Text>(find_in(h.screen_view(), "categ_text"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->text(), guide::services::ucaseACC(result->text("description_maincateg_en")));
    // If the two names were equal, the tag check above could not tell which one is drawn.
    EXPECT_NE(result->text("description_maincateg_en"), result->text("description_categ_en"));
    const auto detail_name =
        std::dynamic_pointer_cast<platform::display::Text>(find_in(h.screen_view(), "poi_name"));
    ASSERT_TRUE(detail_name);
    EXPECT_EQ(detail_name->text(), names.at(1));

    h.tap(*h.find("fav_touch"));
    // Taking the mark off leaves the id in the document with the value false.
    EXPECT_EQ(h.document("favoritos")[id], false);
    if (GetParam() == Way::on_screen)
        h.tap(*h.find("btn_back"));
    else
        h.key(Key::back);
    h.advance(300);

    ASSERT_EQ(h.current(), std::string(s::search_home));
    EXPECT_FALSE(fav->isFavorite());
    EXPECT_EQ(fav->button().image_path(), guide::common::kFavouriteOffImage);
    // The search stays as it was left, the field shown again without the keyboard.
    EXPECT_EQ(field()->text(), "caf");
    EXPECT_TRUE(field()->visible);
    EXPECT_FALSE(field()->focused());
    EXPECT_EQ(shown_names(), names);
    EXPECT_TRUE(find("cancel_text")->visible);
}

INSTANTIATE_TEST_SUITE_P(Ways, DetailRoundTrip, ::testing::Values(Way::on_screen, Way::back_key),
                         [](const auto& info) {
                             return info.param == Way::on_screen ? "BackControl" : "BackKey";
                         });

struct Leaving {
    // A view owns no text, so it has to point at a name that lives as long as the test parameters
    // do.
    std::string_view opener;
    Way way;
};

class LeavingTheSearch : public Search, public ::testing::WithParamInterface<Leaving> {
protected:
    /// The spot detail opened from the spots list, with the list's top bar and its search
    /// button.
    void open_search_from_a_spot_detail() {
        // Dropped first, so that the list is built anew with category 1 whatever was shown before.
        app().discard(s::spots_list);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app().goToScreen(s::spots_list, platform::scenes::Effect::none, 0, params);
        h.advance(1000);
        const auto list = std::dynamic_pointer_cast<TableView>(h.find("spots_list"));
        ASSERT_TRUE(list);
        h.tap(*find_in(list->row_group(0), "poi_photo"));
        h.advance(300);
        ASSERT_EQ(h.current(), std::string(s::spots_detail));
        h.tap(*h.find("search_touch_handler"));
        h.advance(100);
        ASSERT_EQ(h.current(), std::string(s::search_home));
    }
};

TEST_P(LeavingTheSearch, ReturnsToTheOpenerWithAShortCrossFadeAndForgetsTheSearch) {
    const auto opener = GetParam().opener;
    if (opener == s::spots_detail)
        open_search_from_a_spot_detail();
    else
        open_search_from(opener);
    // Kept to compare at the end: the same pointer shows that the opener was kept rather than
    // built again.
    const auto* opener_screen = app().runtime().scenes().find(std::string(opener));
    // Leaving should take back one step and add none, so the expected history is the present one
    // without its last entry.
    auto history = h.history();
    history.pop_back();
    h.driver().type("castle");

    if (GetParam().way == Way::on_screen)
        h.tap(*find("cancel_target"));
    else
        h.key(Key::back);
    // Checked before any time passes: the search is dropped and the opener is current at once,
    // though its fade has not begun.
    EXPECT_FALSE(app().runtime().scenes().built(std::string(s::search_home)));
    EXPECT_FALSE(app().runtime().keyboard_focus());
    EXPECT_EQ(h.current(), std::string(opener));
    EXPECT_EQ(h.history(), history);
    // The cross-fade starts on the next frame and takes 50 ms.
    h.advance(platform::anim::Clock::frame_ms);
    ASSERT_TRUE(app().runtime().scenes().transition_running());
    h.advance(25);
    // Half of the 50 ms gives an alpha of about 0.5; the wide bounds leave the exact curve and the
    // frame rounding open.
    EXPECT_GT(opener_screen->view().alpha, 0.2f);
    EXPECT_LT(opener_screen->view().alpha, 0.8f);
    h.advance(25);
    EXPECT_FALSE(app().runtime().scenes().moving());
    EXPECT_FLOAT_EQ(opener_screen->view().alpha, 1);
    EXPECT_EQ(app().runtime().scenes().find(std::string(opener)), opener_screen)
        << "shown as it was left";

    // "castle" was typed before leaving. An empty field with no rows shows that the search was
    // built anew.
    h.tap(*h.find("search_touch_handler"));
    h.advance(100);
    ASSERT_EQ(h.current(), std::string(s::search_home));
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(rows(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Openers, LeavingTheSearch,
    ::testing::Values(Leaving{s::spots_list, Way::on_screen}, Leaving{s::spots_list, Way::back_key},
                      Leaving{s::spots_detail, Way::on_screen},
                      Leaving{s::spots_detail, Way::back_key},
                      Leaving{s::favorites_home, Way::on_screen},
                      Leaving{s::where_home, Way::back_key}, Leaving{s::vips_home, Way::on_screen},
                      Leaving{s::guides_home, Way::back_key}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in these names, so the dots go. The
        // first 15 characters are dropped; a screen name shorter than that would make substr
        // throw. The ending keeps an opener listed with both ways from giving the same name twice.
        std::string name(info.param.opener.substr(15));
        std::ranges::replace(name, '.', '_');
        return name + (info.param.way == Way::on_screen ? "_Cancel" : "_BackKey");
    });

// The spots list kept under the search shows the marks changed in the search once Cancel
// brings it back: the favourites have one owner, and the list reads it as it shows again.
TEST_F(Search, AMarkChangedInTheSearchShowsOnTheSpotsListBelow) {
    app().discard(s::spots_list);
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    app().goToScreen(s::spots_list, platform::scenes::Effect::none, 0, params);
    h.advance(1000);
    const auto spots = std::dynamic_pointer_cast<TableView>(h.find("spots_list"));
    ASSERT_TRUE(spots);
    const auto below = std::dynamic_pointer_cast<guide::common::FavouriteToggle>(
        find_in(spots->row_group(0), "fav"));
    ASSERT_TRUE(below);
    // The toggle of the first row is held from here on; it has to start off for the change to
    // show.
    ASSERT_FALSE(below->isFavorite());
    const auto name_text = std::dynamic_pointer_cast<platform::display::Text>(
        find_in(spots->row_group(0), "poi_name"));
    ASSERT_TRUE(name_text);
    const std::string name = name_text->text();

    h.tap(*h.find("search_touch_handler"));
    h.advance(100);
    // Typed without accents; the search is expected to find the spot all the same. The name is
    // then looked up as shown, and only among the drawn rows, so its position is also its row
    // index.
    h.driver().type(guide::services::stripAccents(name));
    const auto names = shown_names();
    const auto found = std::ranges::find(names, name);
    ASSERT_NE(found, names.end()) << name;
    const auto fav = fav_of_row(static_cast<std::size_t>(found - names.begin()));
    h.tap(fav->button());
    ASSERT_TRUE(fav->isFavorite());
    h.tap(*find("cancel_target"));
    h.advance(100);

    ASSERT_EQ(h.current(), std::string(s::spots_list));
    EXPECT_TRUE(below->isFavorite());
    EXPECT_EQ(below->button().image_path(), guide::common::kFavouriteOnImage);
}

TEST_F(Search, TheMenuKeyDoesNothingHere) {
    open_search_from();
    h.driver().type("caf");
    h.key(Key::menu);
    // The wait gives a menu time to open before it is looked for.
    h.advance(300);
    EXPECT_FALSE(app().side_menu_open());
    EXPECT_EQ(h.current(), std::string(s::search_home));
    EXPECT_TRUE(field()->focused());
}

TEST_F(Search, CancelIsHiddenWhileTheSearchFadesIn) {
    app().goToScreen(s::spots_list);
    h.advance(1000);
    h.tap(*h.find("search_touch_handler"));
    h.advance(1); // the move starts on the next frame
    ASSERT_TRUE(find("cancel_text"));
    EXPECT_FALSE(find("cancel_text")->visible);
    // A Cancel tap during the fade does nothing.
    h.tap(*find("cancel_target"));
    // 100 ms see the fade through. Had the tap on the hidden Cancel counted, the spots list would
    // be current again by now.
    h.advance(100);
    EXPECT_EQ(h.current(), std::string(s::search_home));
    EXPECT_TRUE(find("cancel_text")->visible);
}

} // namespace
} // namespace search_test
