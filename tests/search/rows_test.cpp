// The search's rows: how many, in which order, what each shows, and the favourite button.

#include "guide/services/text_fold.hpp"
#include "guide/services/utf8_cut.hpp"
#include "search_fixture.hpp"

namespace search_test {
namespace {

using platform::display::Text;

TEST_F(Search, ShowsAtMostFiftyRowsInTheOrderOfTheQuery) {
    open_search_from();
    h.driver().type("zebra");
    const auto expected = expected_names("zebra");
    ASSERT_EQ(expected.size(), 50u); // of the 60 that match
    EXPECT_EQ(rows(), 50u);
    // The expected names come from the app's own query, so their order is checked apart, as plain
    // text: ZEBRA QUAY 10 stands before ZEBRA QUAY 2.
    EXPECT_TRUE(std::ranges::is_sorted(expected));
    auto shown = shown_names();
    // Only drawn rows are listed, and the comparison covers just that many names; with no rows it
    // would pass on nothing.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown, std::vector(expected.begin(), expected.begin() + shown.size()));

    // The last of the 50 rows has to be scrolled to before its drawn group can be read.
    list()->scroll_to_index(49, 0);
    h.advance(100);
    const auto last = list()->row_group(49);
    ASSERT_TRUE(last);
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(find_in(last, "poi_name"))->text(), expected.back());
}

TEST_F(Search, RowsShowTheNameTheSubcategoryAndTheStarButNoDistanceOrMap) {
    open_search_from();
    h.driver().type("castle");
    auto& db = app().db();
    const auto results = db.returnAsTable(db.search_pois("castle"));
    ASSERT_EQ(results.size(), 4u);
    bool saw_star = false, saw_no_star = false;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto row = list()->row_group(i);
        ASSERT_TRUE(row);
        const auto& poi = *results[i];
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(find_in(row, "poi_name"))->text(),
                  guide::services::ucaseACC(poi.text("designation_en")));
        const auto tag = std::dynamic_pointer_cast<Text>(find_in(row, "poi_tag"));
        ASSERT_TRUE(tag);
        // Cut first and upper-cased after, so the limit of 30 counts bytes of the stored text.
        EXPECT_EQ(tag->text(), guide::services::ucaseACC(guide::services::shortened_at_word(
                                   poi.text("description_categ_en"), 30)));
        EXPECT_FALSE(find_in(row, "map_button"));
        // The distance text is there but empty, while the map button is missing altogether.
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(find_in(row, "poi_distance"))->text(), "");
        const bool curiosity = !poi.text("curiosity_en").empty();
        // The star's presence has to match the curiosity text row by row; the two flags make sure
        // both cases were met.
        EXPECT_EQ(static_cast<bool>(find_in(row, "curiosity_star")), curiosity);
        (curiosity ? saw_star : saw_no_star) = true;

        // The tag: 26 high, 6 wider than its text, 7 left of the favourite button.
        const auto backdrop = find_in(row, "poi_tag_backdrop")->world_bounds();
        const auto fav = find_in(row, "fav_button")->world_bounds();
        EXPECT_FLOAT_EQ(backdrop.height, 26);
        EXPECT_FLOAT_EQ(backdrop.width, tag->width() + 6);
        // With the button at x = 250 the backdrop ends at 243, and a text 80 wide makes it 86
        // wide; it shares the button's middle height.
        EXPECT_FLOAT_EQ(backdrop.right(), fav.x - 7);
        EXPECT_FLOAT_EQ(backdrop.y + backdrop.height / 2, fav.y + fav.height / 2);
    }
    EXPECT_TRUE(saw_star && saw_no_star) << "the case needs rows with and without a curiosity";
    // The first row shows its photo, and its tag stands out from the photo under it.
    const auto shot = h.screenshot("search_results");
    const auto first = list()->row_group(0);
    // A plain fill would give a few colours; over 100 means that a picture was drawn.
    EXPECT_GT(shot.colours(find_in(first, "poi_photo")->world_bounds()), 100u);
    const auto tag = find_in(first, "poi_tag_backdrop")->world_bounds();
    EXPECT_GT(shot.colours(tag), 4u); // white letters on the backdrop
}

TEST_F(Search, TheTagCutsTheSubcategoryAtTheLastWholeWordThatFits) {
    open_search_from();
    h.driver().type("caf");
    // With é as two bytes, "Cafés, Tea houses and Ice" takes 25; "crèmeries" starts at the 27th
    // and runs past 30, so it goes whole and the ellipsis follows "Ice".
    const auto row = list()->row_group(0);
    ASSERT_TRUE(row);
    // 30 bytes end inside "crèmeries": the tag ends with the word before it.
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(find_in(row, "poi_tag"))->text(),
              "CAFÉS, TEA HOUSES AND ICE…");
}

TEST_F(Search, TheFavouriteButtonSavesAndPutsTheKeyboardAway) {
    open_search_from();
    h.driver().type("caf");
    const auto before = list();
    const auto fav = fav_of_row(0);
    ASSERT_TRUE(fav);
    const std::string id = std::to_string(fav->poi_id());
    ASSERT_FALSE(fav->isFavorite());

    h.tap(fav->button());
    EXPECT_TRUE(fav->isFavorite());
    EXPECT_EQ(fav->button().image_path(), guide::common::kFavouriteOnImage);
    EXPECT_EQ(h.document("favoritos")[id], true);
    EXPECT_FALSE(field()->focused());
    EXPECT_EQ(list(), before) << "the list is not rebuilt";
    EXPECT_EQ(h.current(), std::string(s::search_home)) << "the tap does not open the row";

    // The second tap has to undo the first, and false is stored, not an absent entry.
    h.tap(fav->button());
    EXPECT_FALSE(fav->isFavorite());
    EXPECT_EQ(h.document("favoritos")[id], false);
}

TEST_F(Search, DraggingTheListPutsTheKeyboardAway) {
    open_search_from();
    h.driver().type("zeb");
    ASSERT_TRUE(field()->focused());
    const auto b = list()->world_bounds();
    // Starting on a favourite button still scrolls the list.
    const auto fav = fav_of_row(1)->world_bounds();
    // The drag goes from just inside the toggle up to 20 below the list's top. It has to count as
    // a scroll and not as a tap, so the mark stays off and no row opens.
    h.drag(fav.x + 5, fav.y + 5, fav.x + 5, b.y + 20, 300);
    EXPECT_FALSE(field()->focused());
    EXPECT_GT(list()->scroll_offset().y, 100);
    EXPECT_FALSE(fav_of_row(1)->isFavorite());
    EXPECT_EQ(h.current(), std::string(s::search_home));
}

} // namespace
} // namespace search_test
