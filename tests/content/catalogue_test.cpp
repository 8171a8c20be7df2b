// The typed questions: answers read in the database's language, and empty answers without a
// database.

#include "content_fixture.hpp"
#include "guide/content/catalogue.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using guide::content::Catalogue;
using guide::content::DB;
using guide::content::LocalColumns;
using guide::content::SelectionMap;

// A default-built Catalogue has no database behind it, and each question must then return an empty
// list rather than throw. A new question on Catalogue needs its own line here.
TEST(Catalogue, WithoutADatabaseEveryQuestionAnswersEmpty) {
    const Catalogue none;
    const SelectionMap all{{0, true}};
    const std::int64_t ids[] = {1, 4};
    EXPECT_TRUE(none.pois_of_subcategories(all, false).empty());
    EXPECT_TRUE(none.pois_of_subcategories(all, true).empty());
    EXPECT_TRUE(none.pois_with_ids(ids).empty());
    EXPECT_TRUE(none.pois_named_like("museu").empty());
    EXPECT_TRUE(none.pois_of_plan(10).empty());
    EXPECT_TRUE(none.themes_of(1).empty());
    EXPECT_TRUE(none.cuisines_of(4).empty());
    EXPECT_TRUE(none.payment_cards_of(4).empty());
    EXPECT_TRUE(none.banners_of_list(1).empty());
    EXPECT_TRUE(none.banners_of_poi(1).empty());
    EXPECT_TRUE(none.plan_types().empty());
    EXPECT_TRUE(none.plans_of_types(all).empty());
    EXPECT_TRUE(none.plans_of_type(1).empty());
}

// The expected texts come from the rows in fixture_rows(), so a change there must be matched here.
// The English curiosity of POI 1 is stored empty and must come back empty, not filled in from
// another language.
TEST(Catalogue, RecordsReadTheColumnsOfTheDatabaseLanguage) {
    const content_test::FixtureDatabase fixture;
    const struct {
        const char* language;
        const char* plan_title;
        const char* plan_type;
        const char* poi_name;
        const char* curiosity;
        const char* theme;
    } cases[] = {
        {"pt", "Zona Baixa", "A pé", "Museu do Azulejo", "Tem um painel de 23 m.", "Arte"},
        {"en", "Baixa walk", "Walking", "Tile Museum", "", "Art"},
        {"es", "Baixa a pie", "A pie", "Museo del Azulejo", "Tiene un panel.", "Arte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const DB db(fixture.path(), c.language, [](std::string_view) {});
        const Catalogue catalogue(db);

        // The fixture has two plans of type 2, but plan 12 is inactive, so only plan 10 is
        // expected.
        const auto plans = catalogue.plans_of_type(2);
        ASSERT_EQ(plans.size(), 1u);
        EXPECT_EQ(plans[0].id(), 10);
        EXPECT_EQ(plans[0].title(), c.plan_title);
        const auto types = catalogue.plan_types();
        ASSERT_GE(types.size(), 2u);
        // The fixture inserts type 3 before type 2, so finding 2 in second place shows that the
        // list does not simply follow the order of insertion.
        EXPECT_EQ(types[1].id(), 2);
        EXPECT_EQ(types[1].name(), c.plan_type);

        const std::int64_t museum[] = {1};
        const auto pois = catalogue.pois_with_ids(museum);
        ASSERT_EQ(pois.size(), 1u);
        EXPECT_EQ(pois[0].name(), c.poi_name);
        EXPECT_EQ(pois[0].curiosity(), c.curiosity);
        EXPECT_EQ(pois[0].file_name(), "museu_azulejo.jpg");
        EXPECT_EQ(pois[0].row()->text("id"), "1") << "the record is the query's row";

        // POI 1 is linked to themes 1 and 2, and the first must be theme 1, whose name differs
        // between English and the other two languages.
        const auto themes = catalogue.themes_of(1);
        ASSERT_EQ(themes.size(), 2u);
        EXPECT_EQ(themes[0].name(), c.theme);
        // POI 4 is linked to card 2 alone, so the other card in the table must not appear. Cards
        // have a single name column, hence the same expected text in each round.
        const auto cards = catalogue.payment_cards_of(4);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].name(), "Multibanco") << "one name in every language";
    }
}

// French is checked here because the cases above do not open the database in it. An unknown
// language must throw instead of yielding column names that the tables do not have.
TEST(Catalogue, KnowsTheColumnsOfTheContentLanguagesOnly) {
    EXPECT_EQ(LocalColumns::of("fr").title, "title_fr");
    EXPECT_THROW(static_cast<void>(LocalColumns::of("de")), std::invalid_argument);
}

} // namespace
