// What the detail screen shows: its blocks and rows, the scrollable end, the banner, the
// photo fallback, the distance tag and the search variant's own title bar.

#include "detail_fixture.hpp"
#include "guide/services/distance.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/scroll_view.hpp"

#include <cmath>

namespace detail_test {
namespace {

using platform::display::Image;
using platform::display::Text;
using platform::widgets::ScrollView;

// Adds lookups by object name to the shared fixture, so that the tests can state the layout as
// distances between named objects. The string lookups answer an absent object with an empty
// string, which then fails the comparison in the test instead of stopping the run.
class Layout : public DetailTest {
protected:
    // Needs a screen with a scroll_area to be up, since the result of the lookup is used directly.
    float scroll_end() { return find_as<ScrollView>("scroll_area")->scroll_height(); }
    // A missing object is reported under its name and counts as 0, so the calling test carries on
    // to its other checks.
    float bottom_of(const std::string& name) {
        const auto object = find(name);
        EXPECT_TRUE(object) << name;
        return object ? platform::display::yMax(*object) : 0;
    }
    std::string image_of(const std::string& name) {
        const auto image = find_as<Image>(name);
        return image ? image->path() : "";
    }
    std::string distance_text() {
        const auto text = find_as<Text>("distance_text");
        return text ? text->text() : "";
    }
    // A spot with nothing optional to show: four columns are taken out of the row and the
    // curiosity is left empty. A test then names in extra just the columns it is about.
    std::shared_ptr<Row> bare(Row::Columns extra = {}) {
        auto row = spot(bare_spot);
        for (const auto* column :
             {"address_street", "address_postal_code", "phone_number", "average_cost"})
            row->erase(column);
        // Empty text, not an erased column: the null curiosity has a test of its own, and both
        // must hide the block.
        row->set("curiosity_en", std::string());
        // Applied last, so an extra value wins over what was removed or emptied above:
        // {"curiosity_en", " "} brings the curiosity back.
        for (auto& [column, value] : extra)
            row->set(column, value);
        return row;
    }
};

TEST_F(Layout, ScrollableContentEndsTenPointsBelowTheLastBlockOrRow) {
    open_from(s::spots_list, s::spots_detail, bare());
    EXPECT_FALSE(find("curiosity_block"));
    EXPECT_FALSE(find("info_address"));
    EXPECT_FLOAT_EQ(scroll_end(), bottom_of("description_block") + 10);

    // One space is not empty text, so the block must appear, and the end of the scrollable content
    // moves down to follow it.
    open(s::spots_detail, bare({{"curiosity_en", std::string(" ")}}));
    ASSERT_TRUE(find("curiosity_block")) << "a curiosity of one space still shows";
    EXPECT_FLOAT_EQ(scroll_end(), bottom_of("curiosity_block") + 10);

    open(s::spots_detail, spot(full_spot));
    for (const auto* row : {"info_address", "info_phone", "info_average_cost", "info_themes",
                            "info_cuisines", "info_payment_cards"})
        EXPECT_TRUE(find(row)) << row;
    // The payment cards are the lowest row here, so the 10 points are measured from them and no
    // longer from a block.
    EXPECT_FLOAT_EQ(scroll_end(), bottom_of("info_payment_cards") + 10);
    // The first row starts 1 point under the curiosity block.
    EXPECT_FLOAT_EQ(find("info_address")->y, bottom_of("curiosity_block") + 1);
    // Both orders pass, since the test does not fix the order in which the themes are joined.
    EXPECT_TRUE(harness_.find_text("Architecture, Food and Wine") ||
                harness_.find_text("Food and Wine, Architecture"));
    EXPECT_TRUE(harness_.find_text("Visa, Mastercard"));
    EXPECT_TRUE(harness_.find_text("Portuguese"));
}

// The full spot does show a curiosity, so erasing that one column is what makes the block go.
TEST_F(Layout, NullCuriosityHidesTheBlockAsTheEmptyTextDoes) {
    auto row = spot(full_spot);
    row->erase("curiosity_en");
    open_from(s::spots_list, s::spots_detail, row);
    EXPECT_FALSE(find("curiosity_block"));
}

TEST_F(Layout, DescriptionShowsStoredLineBreaks) {
    // The doubled backslash puts two characters into the stored text, a backslash and the letter
    // n. The screen has to turn that pair into a real line break, as the comparison below expects.
    open_from(s::spots_list, s::spots_detail,
              bare({{"description_en", std::string("First line.\\nSecond line.")}}));
    const auto text = find_as<Text>("description_text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "First line.\nSecond line.");
    // At least two, because a sentence may also wrap in a narrow box.
    EXPECT_GE(text->lines().size(), 2u);
}

TEST_F(Layout, SpotsAndSearchPickABannerAtRandomFavouritesTakeTheFirst) {
    next_pick_ = 1;
    const auto first_returned =
        app_.db().returnAsTable(app_.db().get_banner_list_by_poi_id(full_spot));
    // Two banners are needed: entry 1 is read below, and with a single one the random and the
    // fixed choice would look alike.
    ASSERT_EQ(first_returned.size(), 2u);
    const auto banner = [](const Row& row) {
        return "assets/img/banners/" + row.text("image_normal");
    };

    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    EXPECT_EQ(image_of("banner"), banner(*first_returned[1]));
    // picks_ holds the number of choices offered at each draw, so {2} means one draw between two
    // banners.
    EXPECT_EQ(picks_, std::vector<std::size_t>{2});

    open_from(s::search_home, s::search_detail, spot(full_spot));
    EXPECT_EQ(image_of("banner"), banner(*first_returned[1]));

    // Forgets the earlier draws, so that anything found in picks_ afterwards comes from the
    // favourites variant.
    picks_.clear();
    open_from(s::favorites_home, s::favorites_detail, spot(full_spot), 1);
    EXPECT_EQ(image_of("banner"), banner(*first_returned[0]));
    EXPECT_TRUE(picks_.empty()) << "the favourites variant does not draw lots";
}

TEST_F(Layout, WithoutABannerTheScrollAreaIsSixtyPointsTaller) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    const auto with_banner = find_as<ScrollView>("scroll_area")->view_height();
    const auto banner = find("banner");
    ASSERT_TRUE(banner);
    const auto area = app_.stage().visible_area();
    EXPECT_FLOAT_EQ(platform::display::yMax(*banner), area.bottom());
    // The scroll area ends exactly where the banner begins, with neither gap nor overlap.
    EXPECT_FLOAT_EQ(platform::display::yMin(*banner), bottom_of("scroll_area"));

    open(s::spots_detail, spot(bare_spot));
    EXPECT_FALSE(find("banner"));
    const auto without = find_as<ScrollView>("scroll_area")->view_height();
    // The 60 points the banner took go to the scroll area, which now reaches the bottom of the
    // visible area.
    EXPECT_FLOAT_EQ(without, with_banner + 60);
    EXPECT_FLOAT_EQ(without, area.height - app_.stage().status_bar_height() - 44 - 40);
    EXPECT_FLOAT_EQ(bottom_of("scroll_area"), area.bottom());
}

TEST_F(Layout, APhotoThatCannotLoadFallsBackAndTellsTheCallersRow) {
    auto row = spot(full_spot);
    row->set("file_name", std::string("missing_picture.jpg"));
    // The test and the screen share this row. The replacement name is written into it, so whoever
    // handed the row over sees no_pic.png as well.
    open_from(s::spots_list, s::spots_detail, row);
    EXPECT_EQ(image_of("photo"), "assets/img/spots/pois_imgs/no_pic.png");
    EXPECT_EQ(row->text("file_name"), "no_pic.png");
}

// The latitude, north of 0, 0, at which the distance first reaches 1000 km: halving the
// span between a latitude short of it and one past it, a bounded number of times (a double
// has at most 64 halvings to give), so a distance in the wrong unit fails, never hangs.
double latitude_at_1000_km() {
    // An absent distance counts as 0 km, that is, as too near. If no distance ever came back, the
    // check at 90 degrees would fail at once.
    const auto km = [](double latitude) {
        const auto distance = guide::services::gpsDistanceBetween({0.0, 0.0}, {latitude, 0.0});
        return distance ? *distance : 0.0;
    };
    double short_of = 0.0;
    double past = 90.0;
    if (km(past) < 1000.0) {
        ADD_FAILURE() << "90 degrees north is not 1000 km away";
        return past;
    }
    // At every step short_of lies under 1000 km and past at or over it. At about 111 km a degree,
    // 45, 22.5 and 11.25 each become past, then 5.625, some 625 km, becomes short_of. The loop
    // ends when no double is left between the two, near 9 degrees.
    for (int step = 0; step < 200 && std::nextafter(short_of, past) < past; ++step) {
        const double middle = short_of + (past - short_of) / 2;
        (km(middle) >= 1000.0 ? past : short_of) = middle;
    }
    EXPECT_EQ(std::nextafter(short_of, past), past) << "the halving did not close in";
    return past;
}

// The limit itself already reads dashes, and the comparison uses the unrounded distance. The two
// latitudes are neighbouring doubles, so they pin down the side on which each falls.
TEST_F(Layout, ADistanceOfAThousandKilometresReadsDashes) {
    const double at = latitude_at_1000_km();
    auto row = spot(bare_spot);
    row->set("latitude", at);
    row->set("longitude", 0.0);
    open_from(s::spots_list, s::spots_detail, row); // no fix yet: measured from 0, 0
    EXPECT_EQ(distance_text(), "-- kms");

    auto nearer = spot(bare_spot);
    // The next double towards the equator, the last latitude still measured as under 1000 km. Two
    // decimals round it up to 1000.00, yet it must be shown as a number.
    nearer->set("latitude", std::nextafter(at, 0.0));
    nearer->set("longitude", 0.0);
    open(s::spots_detail, nearer);
    EXPECT_EQ(distance_text(), "1000.00 kms") << "rounding may reach 1000";
}

TEST_F(Layout, TheDistanceTagIsLaidOutAgainAtEveryEntry) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    // With no fix the distance runs from 0, 0, which is far enough from this spot for dashes.
    EXPECT_EQ(distance_text(), "-- kms");
    // These three are kept across the later re-entry, so the screen must lay out the same objects
    // again; replacing them with new ones would leave these with their old widths.
    const auto photo = find("photo");
    const auto backdrop = find("distance_tag");
    const auto text = find("distance_text");
    EXPECT_FLOAT_EQ(platform::display::xMax(*backdrop), platform::display::xMax(*photo) - 3);
    EXPECT_FLOAT_EQ(platform::display::yMax(*backdrop), platform::display::yMax(*photo) - 3);
    // Copied now, because the backdrop itself will change its width.
    const float short_width = backdrop->width();

    // A fix arrives while the screen is up; the tag changes only when the screen enters
    // again, as it does on the way back from the search screen.
    const auto poi = spot(full_spot);
    // 0.02 degrees of latitude, at about 111 km each, makes some 2.2 km.
    harness_.fix(*poi->number("latitude") + 0.02, *poi->number("longitude"));
    harness_.advance(100);
    EXPECT_EQ(distance_text(), "-- kms");
    app_.goToScreen(s::search_home, platform::scenes::Effect::cross_fade, 50);
    harness_.advance(100);
    // The parameters are empty and name no spot, yet the distance expected below is still that of
    // the full spot: the screen has to keep the one it had.
    app_.goToScreen(s::spots_detail, platform::scenes::Effect::cross_fade, 50,
                    std::make_shared<MoveParams>());
    harness_.advance(100);
    // About 2.2 km north; the position is kept to 4 decimals, so work it out the same way.
    const auto expected = guide::services::detail_distance_text(guide::services::gpsDistanceBetween(
        app_.position().current_position(), {*poi->number("latitude"), *poi->number("longitude")}));
    EXPECT_EQ(expected.substr(0, 3), "2.2");
    EXPECT_EQ(distance_text(), expected);
    // The backdrop follows the text, with 10 points on either side; the right-hand margin is
    // checked last.
    EXPECT_FLOAT_EQ(backdrop->width(), text->width() + 20);
    EXPECT_NE(backdrop->width(), short_width);
    EXPECT_FLOAT_EQ(platform::display::xMax(*backdrop), platform::display::xMax(*photo) - 3);
    EXPECT_FLOAT_EQ(platform::display::xMax(*text), platform::display::xMax(*backdrop) - 10);
}

TEST_F(Layout, TitleStripShowsTheNameInCapitalsAndTheFavouriteState) {
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    const auto name = find_as<Text>("poi_name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "LUMEN CELLARS");
    EXPECT_EQ(image_of("fav_toggle"), "assets/img/spots/favorito_off.png");
    // The touch target is an object of its own, 44 points wide, and starts at the same x as the
    // picture of the toggle.
    const auto target = find("fav_touch");
    EXPECT_FLOAT_EQ(target->width(), 44);
    EXPECT_FLOAT_EQ(target->x, find("fav_toggle")->x);
    EXPECT_FLOAT_EQ(find("fav_toggle")->x, app_.stage().visible_area().right() - 27);
    const auto categ = find_as<Text>("categ_text");
    ASSERT_TRUE(categ);
    EXPECT_EQ(categ->text(), "VISITING");
}

TEST_F(Layout, LongTextsShowWholeLinesInTheirBoxesAndEndInAnEllipsis) {
    const std::string name = "Centro Interpretativo do Porto Velho";
    const std::string street =
        "Rua do Cais Novo dos Pescadores e da Antiga Lota do Porto Velho, "
        "junto ao Largo da Capela de Nossa Senhora da Boa Viagem, em frente ao "
        "antigo armazém do sal e da seca do bacalhau, ao lado do "
        "posto de turismo";
    // Both texts are chosen too long for their boxes; everything else optional stays out of the
    // row.
    open_from(s::spots_list, s::spots_detail,
              bare({{"designation_en", name}, {"address_street", street}}));

    const auto title = find_as<Text>("poi_name");
    ASSERT_TRUE(title);
    // text() keeps the whole name, while lines() holds what is drawn. The cut therefore shows only
    // in the lines.
    EXPECT_EQ(title->text(), "CENTRO INTERPRETATIVO DO PORTO VELHO");
    ASSERT_EQ(title->lines().size(), 1u) << "the 20-point title box holds one line";
    EXPECT_TRUE(title->cut());
    EXPECT_TRUE(title->lines()[0].starts_with("CENTRO INTERPRETATIVO"));
    EXPECT_TRUE(title->lines()[0].ends_with(platform::display::ellipsis));

    // The address row is as high as every row: its text shows the lines the row holds,
    // inside the band.
    const auto address = harness_.find_text(street);
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->cut());
    EXPECT_TRUE(address->lines().back().ends_with(platform::display::ellipsis));
    const auto band = find("info_address");
    ASSERT_TRUE(band);
    // The height of the lines really shown, to be compared with the band. Two points of overhang
    // are allowed at the bottom.
    const float shown = address->line_height() * static_cast<float>(address->lines().size());
    EXPECT_GE(address->y, platform::display::yMin(*band));
    EXPECT_LE(address->y + shown, platform::display::yMax(*band) + 2);
    const auto scroll = find_as<ScrollView>("scroll_area");
    scroll->scroll_to_position(0, scroll->scroll_height());
    harness_.advance(100);
    harness_.screenshot("spot_detail_long_texts");

    // The same screen opened on a short name must not keep the cut from the long one.
    open(s::spots_detail, spot(full_spot));
    EXPECT_FALSE(find_as<Text>("poi_name")->cut()) << "a short name is shown as it is";
}

TEST_F(Layout, OnlyTheSearchVariantDrawsItsOwnTitleBar) {
    open_from(s::search_home, s::search_detail, spot(full_spot));
    const auto title = find_as<Text>("own_title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), app_.tr("Spot"));
    EXPECT_EQ(title->font_face(), "RobotoCondensed-Bold");
    EXPECT_TRUE(find("own_title_bar"));
    EXPECT_TRUE(find("own_title_icon"));
    // The bar swallows taps: nothing beneath reacts.
    harness_.tap(160, app_.stage().status_bar_height() + 22);
    // Leaves time for a move that the tap might have set off, so that it would show in the current
    // screen.
    harness_.advance(300);
    EXPECT_EQ(harness_.current(), std::string(s::search_detail));

    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    EXPECT_FALSE(find("own_title_bar"));
}

TEST_F(Layout, Screenshots) {
    // The fix comes before the screen opens, because the tag is laid out on entry.
    harness_.fix(37.9935, -20.0180);
    harness_.advance(100);
    open_from(s::spots_list, s::spots_detail, spot(full_spot));
    const auto top = harness_.screenshot("spot_detail_every_row");
    const auto photo = find("photo")->world_bounds();
    // A flat fill would give very few colours; more than 100 within the photo's bounds mean that a
    // picture was drawn.
    EXPECT_GT(top.colours(photo), 100u) << "the photo shows a picture";
    // The same spot scrolled to its end, to see the rows: the page under the strip changed.
    const auto scroll = find_as<ScrollView>("scroll_area");
    scroll->scroll_to_position(0, scroll->scroll_height());
    harness_.advance(100);
    const auto end = harness_.screenshot("spot_detail_every_row_scrolled");
    // Compares one fixed rectangle of the display, the photo's place before scrolling. Its mean
    // colour changes only if the page beneath has moved.
    EXPECT_TRUE(testing_support::differs(end.mean(photo), top.mean(photo)));

    open(s::spots_detail, bare());
    EXPECT_GT(harness_.screenshot("spot_detail_no_rows").colours(), 10u);

    open_from(s::search_home, s::search_detail, spot(full_spot));
    const auto search = harness_.screenshot("spot_detail_search");
    // Its own bar: the title's letters over the bar's colour.
    const auto title = find("own_title")->world_bounds();
    // Title and bar alone would make two colours; the softened edges of the letters add more.
    EXPECT_GT(search.colours(title), 2u);
}

} // namespace
} // namespace detail_test
