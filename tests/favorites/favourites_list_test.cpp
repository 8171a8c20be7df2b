// The favourites list: what it lists and in which order, its rows, the bad favourites files,
// the row's favourite button with the list cover, the map button, and the ways in.

#include "favourites_fixture.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/button.hpp"

#include <fstream>
#include <regex>
#include <sstream>

namespace favourites_test {
namespace {

using platform::display::Image;
using platform::display::Text;
using platform::input::Key;
using platform::input::TouchPhase;

// Reads the bytes unparsed, so a comparison notices a rewrite that kept the same entries. A file
// that cannot be opened gives "" just as an empty one does; whoever must tell the two apart has to
// ask the file system as well.
std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Worked out from the stage, so it holds for whatever visible area the harness has. With a visible
// height of 480 and a status bar of 20 it gives 480 - 20 - 44 + 2 = 418.
float list_height_without_banner(guide::shell::App& app) {
    return app.stage().visible_area().height - app.stage().status_bar_height() - 44 + 2;
}

class ThreeAmongOthers : public FavouritesTest {
protected:
    // Marked in an order unlike the name order; a taken-off, an inactive and an unknown spot
    // beside them.
    static constexpr const char* file =
        R"({"9004": true, "9001": true, "9003": true, "9002": false, "9006": true, "99999": true})";
    // The text has to be static: it goes to the base constructor before any member of this class
    // exists, and the test compares the stored file with it afterwards.
    ThreeAmongOthers() : FavouritesTest(file) {}
};

TEST_F(ThreeAmongOthers, ListsTheMarkedActiveSpotsInTheOrderOfTheFullListWithTheirRows) {
    // The position has to be known before the list opens for the rows to have distances; without
    // it their texts stay empty, as the next test shows.
    h.fix(city_latitude, city_longitude);
    open_from_home();

    std::vector<std::string> expected;
    // The expected order comes from the app's own full list, filtered to the three ids, so it
    // follows the database. The second comparison below names the spots by hand, so a query that
    // returned none of them could not pass as two equal empty lists.
    for (const auto& row : app().db().returnAsTable(app().db().get_all_pois()))
        if (const auto id = row->integer("id");
            id == zimbro_garden || id == mirante_square || id == ebano_house)
            expected.push_back(guide::services::ucaseACC(row->text("designation_en")));
    EXPECT_EQ(row_names(), expected);
    EXPECT_EQ(row_names(), shown_names({ebano_house, mirante_square, zimbro_garden}));

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto fav = row_fav(i);
        ASSERT_TRUE(fav);
        EXPECT_TRUE(fav->isFavorite());
        EXPECT_EQ(fav->button().image_path(), guide::common::kFavouriteOnImage);
        // Rows are addressed from 0 here, but row_index counts from 1: row 0 carries 1 and row 2
        // carries 3.
        EXPECT_EQ(fav->row_index, i + 1);
        const auto distance = std::dynamic_pointer_cast<Text>(row_part(i, "poi_distance"));
        // regex_match has to cover the whole text, so "3.42 kms" passes while "12.30 kms" fails.
        // The fixed position must therefore stay within ten kilometres of all three spots.
        EXPECT_TRUE(std::regex_match(distance->text(), std::regex(R"(\d\.\d\d kms)")))
            << distance->text();
    }
    // Only the spots with a curiosity carry the star.
    EXPECT_FALSE(row_part(0, "curiosity_star"));
    EXPECT_TRUE(row_part(1, "curiosity_star"));
    EXPECT_FALSE(empty_text_shown());

    const auto title = std::dynamic_pointer_cast<Text>(on_screen("title_text"));
    EXPECT_EQ(title->text(), app().tr("Favorites"));
    const auto icon = std::dynamic_pointer_cast<Image>(on_screen("title_icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->path(), "assets/img/favorites/ico_favoritos_topo.png");
    // Measured from the title's left edge, because the width of the title depends on its
    // translated text.
    EXPECT_FLOAT_EQ(icon->x, platform::display::xMin(*title) - 12);
    EXPECT_TRUE(h.find("menu_home_btn")->visible_on_screen());
    EXPECT_TRUE(h.find("search_btn")->visible_on_screen());

    // The banner of list 1, and the list shortened by its height.
    const auto banner = std::dynamic_pointer_cast<Image>(on_screen("banner"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->path(), "assets/img/banners/banner_pastelaria_douro.png");
    EXPECT_FLOAT_EQ(platform::display::yMax(*banner), app().stage().visible_area().bottom());
    // The banner takes 60 of the height: a list that would be 418 high without it is 358 high
    // here.
    EXPECT_FLOAT_EQ(list()->view_height(), list_height_without_banner(app()) - 60);
    EXPECT_FLOAT_EQ(list()->world_bounds().y, on_screen("title_bar")->world_bounds().bottom());

    // Bytes are compared because even a faithful save could reorder the entries: a key-sorting
    // object such as nlohmann::json would write 9001 before 9004, while this file starts with
    // 9004.
    EXPECT_EQ(file_bytes(h.documents() / "favoritos"), file) << "reading saves nothing";
    // The rows show their photos and the banner its picture.
    const auto shot = h.screenshot("favourites_three");
    const auto photo = row_part(0, "poi_photo")->world_bounds();
    // A flat fill has one colour, so a count of different colours tells a drawn picture from an
    // empty place without tying the test to exact pixels.
    EXPECT_GT(shot.colours(photo), 100u);
    EXPECT_GT(shot.colours(banner->world_bounds()), 20u);
}

// Same favourites as above, but no position is given before the list opens. The distance objects
// must still be in the rows, since each is dereferenced; it is their text that is empty.
TEST_F(ThreeAmongOthers, DistancesBeforeAFixCountFromZeroZeroAndShowNothing) {
    open_from_home();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(row_part(i, "poi_distance"))->text(), "");
}

TEST(FavouritesFile, ABrokenFileOrOneWithoutListableEntriesListsNothingAndIsLeftAlone) {
    // In turn: no file, an empty file, JSON cut short, bytes that are not JSON, an array, a bare
    // string, and a proper object in which no entry lists a spot. In the last one 9001 and 9002
    // drop out by their values, 99999 as unknown, 9006 as inactive and "x" because it is no id.
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        "{\"4\": tru",
        "\xff\xfe{\x01",
        R"([4, 1, 5])",
        R"("9001")",
        R"({"9001": false, "9002": null, "99999": true, "9006": true, "x": true})",
    };
    for (const auto& contents : cases) {
        SCOPED_TRACE(contents.value_or("(no file)"));
        // Each case gets a harness of its own, because the favourites file has to be in place
        // before the app starts; a shared fixture would carry one content through all the cases.
        testing_support::Harness h(favourites_options(contents));
        h.tap(*h.find("btn_fav_home"));
        h.advance(400 + 2 * Clock::frame_ms);
        ASSERT_EQ(h.current(), std::string(s::favorites_home));

        const auto list =
            std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("favourites_list"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->row_count(), 0u);
        const auto text = std::dynamic_pointer_cast<Text>(h.find("empty_favourites_text"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->visible_on_screen());
        EXPECT_EQ(text->text(), h.app().tr("Empty Favorites"));
        EXPECT_FLOAT_EQ(text->x, 160);
        EXPECT_FLOAT_EQ(text->y, 240);

        if (!contents) {
            // The text is drawn; the list around it is plain.
            const auto shot = h.screenshot("favourites_none");
            EXPECT_GT(shot.colours(text->world_bounds()), 2u);
            // One colour over this area means that no row, photo or line was drawn there. The
            // cover test samples the same rectangle.
            EXPECT_EQ(shot.colours(platform::display::Rect{20, 120, 280, 60}), 1u);
        }

        // The file is looked at after leaving the screen, so a save made on the way out would be
        // noticed too.
        h.key(Key::back);
        h.advance(1000);
        const auto file = h.documents() / "favoritos";
        // file_bytes gives "" for a missing file, so the case without a file asks whether one was
        // created instead of comparing contents.
        if (contents)
            EXPECT_EQ(file_bytes(file), *contents);
        else
            EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(FavouritesBanner, WithoutBannersOfListOneNoneShowsAndTheListReachesTheBottom) {
    // The SQL handed over with the options removes the banners of list 1. One favourite is kept so
    // that the row count proves a filled list, not the empty state, has the full height.
    testing_support::Harness h(
        favourites_options(R"({"9001": true})", "DELETE FROM tu_banner WHERE idList = 1;"));
    h.tap(*h.find("btn_fav_home"));
    h.advance(400 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_EQ(h.find("banner"), nullptr);
    const auto list =
        std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("favourites_list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->row_count(), 1u);
    EXPECT_FLOAT_EQ(list->view_height(), list_height_without_banner(h.app()));
}

// "09001" looks like 9001 but is a different key, and "x" holds an array instead of a flag. Both
// must survive a save that changes 9001 itself.
class OddEntries : public FavouritesTest {
protected:
    OddEntries()
        : FavouritesTest(
              R"({"9001": true, "9002": false, "9006": true, "99999": true, "09001": true, "x": [1]})") {
    }
};

TEST_F(OddEntries, EntriesOfNoListedSpotStayAsTheyWereAfterASave) {
    open_from_home();
    ASSERT_EQ(row_names(), shown_names({zimbro_garden}));
    h.tap(row_fav(0)->button());
    // The save comes with the rebuild, once the cover has faded in for 300 ms; the extra frame
    // puts the check past that moment. The contents are compared parsed, so the order of the keys
    // does not matter.
    h.advance(300 + Clock::frame_ms);
    EXPECT_EQ(
        h.document("favoritos"),
        nlohmann::json::parse(
            R"({"9001": false, "9002": false, "9006": true, "99999": true, "09001": true, "x": [1]})"));
}

// Follows one tap along its whole timeline: fade in until 300 ms, save and rebuild at that point,
// hold until 500 ms, fade out until 800 ms. The waits add up exactly, so an extra advance anywhere
// shifts every later check.
TEST_F(OneFavourite, ItsRowButtonFadesTheCoverInRebuildsTheListEmptyAndFadesItOut) {
    open_from_home();
    const auto cover = on_screen("list_cover");
    ASSERT_TRUE(cover);
    // The position among the screen's children is the drawing order: index 0 lies behind the
    // others, the last index in front of them.
    const auto& screen = *h.runtime().scenes().find(std::string(s::favorites_home))->view_ptr();
    EXPECT_EQ(cover->alpha, 0.0f);
    EXPECT_EQ(screen.index_of(*cover), 0u) << "behind everything";
    const auto old_list = list();

    h.tap(row_fav(0)->button());
    // The button's picture changes at once, while the file still holds true until the cover is
    // opaque; the two are deliberately checked at different times.
    EXPECT_EQ(row_fav(0)->button().image_path(), guide::common::kFavouriteOffImage);
    EXPECT_EQ(screen.index_of(*cover), screen.children().size() - 1) << "in front of everything";
    h.advance(Clock::frame_ms);
    EXPECT_GT(cover->alpha, 0.0f);
    EXPECT_LT(cover->alpha, 0.2f);
    // With F for one frame, F has passed already, and F + 300 - 2F = 300 - F. The next single
    // frame lands on 300, where the fade ends.
    h.advance(300 - 2 * Clock::frame_ms); // one frame before the end of the fade
    EXPECT_LT(cover->alpha, 1.0f);
    EXPECT_EQ(list(), old_list) << "the list is rebuilt once the cover is opaque";
    EXPECT_EQ(h.document("favoritos"), (nlohmann::json{{"9001", true}}))
        << "saved with the rebuild";

    h.advance(Clock::frame_ms);
    EXPECT_EQ(cover->alpha, 1.0f);
    EXPECT_EQ(h.screenshot("favourites_cover").mean(platform::display::Rect{20, 120, 280, 60}),
              (testing_support::Rgb{0, 0, 0}))
        << "the opaque cover hides the list";
    ASSERT_NE(list(), old_list);
    EXPECT_EQ(list()->row_count(), 0u);
    EXPECT_EQ(h.document("favoritos"), (nlohmann::json{{"9001", false}}));
    const auto text = h.find("empty_favourites_text");
    ASSERT_TRUE(text);
    // The text's own flag is checked, because the opaque cover still stands in front of it; that
    // it can be seen is checked after the fade-out.
    EXPECT_TRUE(text->visible);

    h.advance(200); // the cover waits 200 ms, then fades out over 300 ms
    EXPECT_EQ(cover->alpha, 1.0f);
    h.advance(Clock::frame_ms);
    EXPECT_LT(cover->alpha, 1.0f);
    h.advance(300 - 2 * Clock::frame_ms);
    EXPECT_GT(cover->alpha, 0.0f);
    h.advance(Clock::frame_ms);
    EXPECT_EQ(cover->alpha, 0.0f);
    EXPECT_EQ(screen.index_of(*cover), 0u) << "behind everything again";
    EXPECT_TRUE(empty_text_shown());
}

// The test above shows that the file is unchanged until the cover is opaque. Here the screen is
// gone before that, so the change has to be saved on the way out or it would be lost.
TEST_F(OneFavourite, LeavingWhileTheCoverFadesInStillSavesTheChange) {
    open_from_home();
    h.tap(row_fav(0)->button());
    h.advance(Clock::frame_ms);
    h.key(Key::back);
    // Home has entered and discarded the list before its cover would have been opaque.
    h.advance(200 + 2 * Clock::frame_ms);
    ASSERT_EQ(h.current(), std::string(s::home));
    ASSERT_FALSE(h.runtime().scenes().built(std::string(s::favorites_home)));
    EXPECT_EQ(h.document("favoritos"), (nlohmann::json{{"9001", false}}));
}

TEST_F(FiveFavourites, TakingOneOffByItsRowRebuildsTheListFromItsTopWithoutIt) {
    open_from_home();
    // Scrolled away from the top first; otherwise the offset of 0 checked after the rebuild would
    // prove nothing.
    list()->scroll_to_offset(80, 0);
    h.advance(Clock::frame_ms);
    h.tap(row_fav(1)->button());
    h.advance(300 + Clock::frame_ms);
    EXPECT_EQ(row_names(), shown_names({alvar_tower, ebano_house, mirante_square, zimbro_garden}));
    EXPECT_EQ(list()->scroll_offset().y, 0.0f);
    EXPECT_EQ(h.document("favoritos")["9005"], false);
    // While the cover hides the list, a second row button does nothing.
    h.tap(row_fav(0)->button());
    // The ignored tap fell into the 200 ms in which the cover stays opaque. This wait runs past
    // that hold and the 300 ms fade-out, after which the same button works again.
    h.advance(200 + 300 + Clock::frame_ms);
    EXPECT_EQ(h.document("favoritos")["9002"], true);
    EXPECT_EQ(row_fav(0)->button().image_path(), guide::common::kFavouriteOnImage);

    h.tap(row_fav(0)->button());
    h.advance(300 + 200 + 300 + Clock::frame_ms);
    EXPECT_EQ(row_names(), shown_names({ebano_house, mirante_square, zimbro_garden}));
    EXPECT_FALSE(empty_text_shown());
}

TEST_F(FiveFavourites, DragsFromEitherButtonScrollTheListAndOnlyACleanMapTapOpensTheMap) {
    h.fix(city_latitude, city_longitude);
    open_from_home();
    for (const std::string button : {"fav_button", "map_button"}) {
        SCOPED_TRACE(button);
        list()->scroll_to_top(0);
        h.advance(100);
        const auto b = row_part(0, button)->world_bounds();
        // Starts inside the button and ends 100 above its top edge, a travel of 16 + 100 = 116.
        // The check asks for more than 50, so it does not depend on how much of the travel the
        // list takes up.
        h.drag(b.x + 29, b.y + 16, b.x + 29, b.y - 100, 300);
        // Long enough to expose a wrong press: had the release set off the favourite button, the
        // cover would have become opaque and the file been saved after 300 ms.
        h.advance(500);
        EXPECT_GT(list()->scroll_offset().y, 50) << "the drag scrolled the list";
        EXPECT_EQ(h.current(), std::string(s::favorites_home)) << "no row was opened";
        EXPECT_EQ(h.find("myMap"), nullptr);
        EXPECT_EQ(h.document("favoritos")["9002"], true) << "the favourite did not change";
        EXPECT_EQ(on_screen("list_cover")->alpha, 0.0f);
    }

    list()->scroll_to_top(0);
    h.advance(1000);
    h.tap(*row_part(1, "map_button"));
    h.advance(100);
    EXPECT_TRUE(h.find("myMap")) << "a clean tap opens the map";
    // The map lies over the list without becoming the current scene, so the Back key below closes
    // the map alone and the list stays current.
    EXPECT_EQ(h.current(), std::string(s::favorites_home));
    h.advance(1500);
    h.key(Key::back);
    h.advance(100);
    EXPECT_EQ(h.find("myMap"), nullptr);
    EXPECT_EQ(h.current(), std::string(s::favorites_home));
    EXPECT_TRUE(h.find("menu_home_btn")->visible_on_screen());
}

TEST_F(OneFavourite, TheSideMenuEntryBuildsTheListAfreshAndBackAndMenuActAsOnASectionRoot) {
    open_from_home();
    const auto first_list = list();
    // A spot marked elsewhere shows once the list is built again.
    app().favoritos().set_favourite(alvar_tower, true);
    // Going to the spots first leaves the favourites, so the second entry has to build the list
    // anew; the changed list pointer and the added row confirm it.
    for (const std::string entry : {"menu_row_spots", "menu_row_favorites"}) {
        app().menu->show_side_menu();
        h.advance(300);
        h.tap(*h.find(entry));
        h.advance(300 + 400 + 1000);
    }
    EXPECT_EQ(h.current(), std::string(s::favorites_home));
    ASSERT_NE(list(), first_list);
    EXPECT_EQ(row_names(), shown_names({alvar_tower, zimbro_garden}));
    EXPECT_FALSE(app().side_menu_open());
    EXPECT_TRUE(app().input_free());

    h.key(Key::menu);
    h.advance(300);
    EXPECT_TRUE(app().side_menu_open());
    // With the side menu open, Back closes just the menu. It takes a second Back to go home and
    // discard the list.
    h.key(Key::back);
    h.advance(300);
    EXPECT_FALSE(app().side_menu_open());
    h.key(Key::back);
    h.advance(200 + 2 * Clock::frame_ms);
    EXPECT_EQ(h.current(), std::string(s::home));
    EXPECT_FALSE(h.runtime().scenes().built(std::string(s::favorites_home)));
}

} // namespace
} // namespace favourites_test
