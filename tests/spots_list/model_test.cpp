/*
 * Checks the tables and helper functions behind the spots list directly, without starting the app.
 * The subcategory tables fix the order of the filter rows, the choice maps say which of them are
 * on, and the distance functions first store a distance in each row and then sort by it. Sorting
 * is a separate step, so refreshed distances leave the order as it was.
 */
#include "guide/common/dropdown_panel.hpp"
#include "guide/spots/spots_list_model.hpp"
#include "guide/spots/subcategories.hpp"

#include <gtest/gtest.h>

namespace {

using guide::content::Row;
using guide::content::RowList;
using guide::content::SelectionMap;
using namespace guide::spots;
using namespace guide::common;

// Keeps the table's order, which is not the numerical one: category 2 gives 0, 10, 12, 11.
std::vector<int> ids_of(int category) {
    std::vector<int> ids;
    for (const auto& entry : subcategories_of(category))
        ids.push_back(entry.id);
    return ids;
}

TEST(SubcategoryTables, IdsInOrderPanelHeightsAndBannerLists) {
    struct Case {
        int category;
        std::vector<int> ids;
        float panel_height;
        int banner_list;
        const char* key;
    };
    // The ids include 0, the "all" row, and the height follows from their count: 36 points a row
    // plus 15. Eight rows give 8 * 36 + 15 = 303, four give 159.
    const Case cases[] = {
        {1, {0, 7, 4, 6, 1, 3, 5, 6001}, 303, 5, "Visiting"},
        {2, {0, 10, 12, 11}, 159, 2, "Eat_drink"},
        {3, {0, 17, 19, 20, 14, 16}, 231, 6, "Accommodation"},
        {4, {0, 22, 26, 28, 23, 9, 2000}, 267, 3, "Leisure"},
        {5, {0, 32, 31, 30}, 159, 4, "Shopping"},
        {6, {0, 29, 36, 33, 38}, 195, 7, "Useful_info"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids_of(c.category), c.ids) << c.category;
        EXPECT_EQ(guide::common::DropdownPanel::height_for(c.ids.size()), c.panel_height)
            << c.category;
        EXPECT_EQ(banner_list_of(c.category), c.banner_list);
        EXPECT_EQ(category_key(c.category), c.key);
    }
    EXPECT_THROW((void)subcategories_of(7), std::out_of_range);
}

TEST(SubcategoryTables, NamesKeepTheirExactTexts) {
    // Indexes count places in the table and are not ids: eat[3] is id 11 and eat[2] is id 12. The
    // blank at the end of two of the names belongs to the expected text, so trimming would fail
    // here.
    const auto eat = subcategories_of(2);
    EXPECT_EQ(eat[3].name("pt"), "Restaurantes ");
    EXPECT_EQ(eat[3].name("en"), "Restaurants ");
    EXPECT_EQ(eat[3].name("es"), "Restaurantes");
    EXPECT_EQ(eat[2].name("fr"), "Fado Maisons");
    EXPECT_EQ(eat[1].name("fr"), "");
    EXPECT_EQ(subcategories_of(6)[2].name("fr"), "Hôpitaux");
    EXPECT_EQ(subcategories_of(6)[4].name("es"), "Polícia y Bomberos");
    EXPECT_EQ(subcategories_of(1)[2].name("pt"), "Estátuas, Esculturas e Fontes, Chafarizes");
    for (int category = 1; category <= 6; ++category) {
        const auto all = subcategories_of(category)[0];
        EXPECT_EQ(all.name("pt"), "Todos");
        EXPECT_EQ(all.name("en"), "All");
        EXPECT_EQ(all.name("es"), "Todos");
    }
}

TEST(ChoiceMaps, RebuildKeepsAChosenSubcategoryOfTheTableElseAll) {
    EXPECT_EQ(rebuilt_choice(2, {}),
              (SelectionMap{{0, true}, {10, false}, {11, false}, {12, false}}));
    // The given map names only 0 and 12; the rebuilt one gains 10 and 11 as false, so it has an
    // entry for each row of the table.
    EXPECT_EQ(rebuilt_choice(2, {{0, false}, {12, true}}),
              (SelectionMap{{0, false}, {10, false}, {11, false}, {12, true}}));
    // A subcategory of another table (left from a category change) falls back to "all".
    EXPECT_EQ(rebuilt_choice(5, {{12, true}}),
              (SelectionMap{{0, true}, {30, false}, {31, false}, {32, false}}));
    EXPECT_TRUE(choice_changed({{0, false}, {12, true}}, {{0, true}, {12, false}}));
    EXPECT_FALSE(choice_changed({{0, true}, {12, false}}, {{0, true}, {12, false}}));
    EXPECT_FALSE(any_chosen({{0, false}, {12, false}}));
}

// Latitude is stored as text and longitude as a number, so the distance code has to read both
// forms. An absent value leaves its field out of the row.
std::shared_ptr<Row> poi(int id, std::optional<double> lat, std::optional<double> lon) {
    auto row = std::make_shared<Row>();
    row->set("id", std::int64_t{id});
    if (lat)
        row->set("latitude", std::to_string(*lat));
    if (lon)
        row->set("longitude", *lon);
    return row;
}

TEST(Distances, FromTheGivenPositionAndNearbyOrderKeepsTiesAndPutsUnknownLast) {
    RowList rows{poi(1, 0, 2), poi(2, std::nullopt, 1), poi(3, 0, 1), poi(4, 0, 1)};
    set_distances(rows, {0.0, 0.0});
    // Two degrees along the equator on a sphere of radius 6371 km: 6371 * pi * 2 / 180 = 222.39.
    EXPECT_NEAR(*distance_of(*rows[0]), 222.39, 0.01);
    EXPECT_FALSE(distance_of(*rows[1]));
    sort_by_distance(rows);
    std::vector<std::int64_t> order;
    for (const auto& row : rows)
        order.push_back(*row->integer("id"));
    // Spots 3 and 4 tie at about 111.19 km and keep their order, 1 follows at 222.39, and 2, which
    // has no latitude, comes last.
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 4, 1, 2}));
    // A later refresh changes the stored distances only.
    set_distances(rows, {std::string("0.0000"), std::string("2.0000")});
    // After the sort, index 2 holds spot 1, which lies exactly at the new position. It is now the
    // nearest, yet spot 3 stays in front because nothing has sorted again.
    EXPECT_NEAR(*distance_of(*rows[2]), 0.0, 1e-9);
    EXPECT_EQ(*rows[0]->integer("id"), 3);
}

} // namespace
