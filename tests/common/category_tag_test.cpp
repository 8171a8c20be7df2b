// A spot's category tag reads alike whichever list opened its detail: the spots list names
// the category by the interface's text, the favourites, routes and personalities by the
// content's, and the two are the same words in every interface language.

#include "guide/content/db.hpp"
#include "guide/shell/move_params.hpp"
#include "guide/spots/subcategories.hpp"
#include "harness.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/screen_names.hpp"

#include <gtest/gtest.h>

namespace {

namespace s = guide::screens;
using platform::display::Text;

class CategoryTag : public testing::TestWithParam<std::string> {};

TEST_P(CategoryTag, TheContentNamesEachCategoryAsTheInterfaceDoes) {
    testing_support::Harness h({.lang = GetParam()});
    auto& db = h.app().db();
    const std::string column = "cat_description_" + h.app().app_lang();
    std::size_t seen = 0;
    for (const auto& row : db.returnAsTable(db.get_all_pois())) {
        const auto type = row->integer("idPoiType");
        ASSERT_TRUE(type);
        for (int category = 1; category <= 6; ++category)
            for (const auto& sub : guide::spots::subcategories_of(category))
                if (sub.id == *type) {
                    EXPECT_EQ(row->text(column), h.app().tr(guide::spots::category_key(category)))
                        << row->text("designation_en");
                    ++seen;
                }
    }
    EXPECT_GT(seen, 50u);
}

INSTANTIATE_TEST_SUITE_P(Languages, CategoryTag, testing::Values("en", "pt", "es"));

// The same spot opened from the spots list and from the favourites shows the same tag.
TEST(CategoryTagOnTheDetail, IsTheSameFromTheSpotsListAndFromTheFavourites) {
    testing_support::Harness h;
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->categ = 1;
    h.app().goToScreen(s::spots_list, platform::scenes::Effect::none, 0, params);
    h.advance(1500);
    const auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("spots_list"));
    ASSERT_TRUE(list && list->row_count() > 0);
    h.tap(*testing_support::find_in(list->row_group(0), "poi_photo"));
    h.advance(500);
    ASSERT_EQ(h.current(), std::string(s::spots_detail));
    const auto from_list =
        std::dynamic_pointer_cast<Text>(testing_support::find_in(h.screen_view(), "categ_text"));
    ASSERT_TRUE(from_list);
    h.tap(*testing_support::find_in(h.screen_view(), "fav_touch"));

    h.app().discard(s::favorites_home);
    h.app().goToScreen(s::favorites_home, platform::scenes::Effect::none, 0);
    h.advance(1500);
    const auto favourites =
        std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("favourites_list"));
    ASSERT_TRUE(favourites && favourites->row_count() == 1);
    h.tap(*testing_support::find_in(favourites->row_group(0), "poi_photo"));
    h.advance(500);
    ASSERT_EQ(h.current(), std::string(s::favorites_detail));
    const auto from_favourites =
        std::dynamic_pointer_cast<Text>(testing_support::find_in(h.screen_view(), "categ_text"));
    ASSERT_TRUE(from_favourites);
    EXPECT_EQ(from_favourites->text(), from_list->text());
    EXPECT_EQ(from_list->text(), "VISIT");
}

} // namespace
