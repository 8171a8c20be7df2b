// Every operation over the small fixture, once with the stored folded indexes and once with
// the statements as written: both must give the same rows.

#include "content_fixture.hpp"
#include "guide/content/db.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using guide::content::DB;
using guide::content::QueryForm;
using guide::content::RowList;
using guide::content::SelectionMap;
using guide::content::Statement;

// Reads one integer column in row order. A row without a value gives -1 and is not skipped, so it
// still shows up in the comparison.
std::vector<std::int64_t> ids(const RowList& rows, std::string_view column = "id") {
    std::vector<std::int64_t> result;
    for (const auto& row : rows) {
        result.push_back(row->integer(column).value_or(-1));
    }
    return result;
}

// Ids fall as the shop numbers rise: `shop_ids(0, 60)` runs from 1059 down to 1000. A list sorted
// by id instead of by name therefore cannot pass for the expected one.
std::vector<std::int64_t> shop_ids(int first, int count) {
    // "Loja NN" has id 1059 - NN.
    std::vector<std::int64_t> result;
    for (int n = first; n < first + count; ++n) {
        result.push_back(1059 - n);
    }
    return result;
}

// Joins the lists in the order given and keeps duplicates, so the result can state an exact row
// order.
template <typename... Parts> std::vector<std::int64_t> concat(const Parts&... parts) {
    std::vector<std::int64_t> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// Runs each test once per query form against one database file, built once for the suite. Sharing
// it works because the tests only read; one that altered the rows would change the results of
// those after it.
class DBQueries : public testing::TestWithParam<QueryForm> {
protected:
    static void SetUpTestSuite() { fixture_ = std::make_unique<content_test::FixtureDatabase>(); }
    static void TearDownTestSuite() { fixture_.reset(); }

    // Opens the shared file in the form under test. Any logged line fails the test, so a statement
    // that breaks cannot pass as one that finds nothing.
    DB open(std::string_view language = "pt") const {
        return DB(
            fixture_->path(), language, [](std::string_view line) { ADD_FAILURE() << line; },
            GetParam());
    }

    // Shared by all tests of the suite and released at its end, which removes the file.
    static inline std::unique_ptr<content_test::FixtureDatabase> fixture_;
};

// One selection with the ids it must give, in order. The map tells for each offered id whether it
// is chosen, and the label identifies the case when it fails.
struct ListCase {
    const char* label;
    const char* language;
    SelectionMap selection;
    bool curiosities_only;
    std::vector<std::int64_t> expected;
};

// Id 0 stands for "all", meaning all the other ids in the map and not the whole database: with 3
// and 6 offered it gives 8, 1, 2, 3, and offered alone it gives nothing. With 0 not chosen, only
// the ids marked true count. With nothing chosen there is no filter, so even POI 7, which belongs
// to no known category, is listed. Curiosities follow the language: one selection gives 1, 2 in
// Portuguese and 4, 2 in English.
TEST_P(DBQueries, SubcategoryListsFilterByTheSelectionInFoldedNameOrder) {
    const std::vector<ListCase> cases{
        {"all_of_the_panel", "pt", {{0, true}, {3, false}, {6, false}}, false, {8, 1, 2, 3}},
        {"one_subcategory", "pt", {{0, false}, {3, false}, {6, true}}, false, {2, 3}},
        {"all_and_another_true", "pt", {{0, true}, {3, false}, {6, true}}, false, {8, 1, 2, 3}},
        {"single_id", "pt", {{6, true}}, false, {2, 3}},
        {"none_true_lists_every_active_poi",
         "pt",
         {{0, false}, {3, false}, {6, false}},
         false,
         concat(std::vector<std::int64_t>{7, 4}, shop_ids(0, 60),
                std::vector<std::int64_t>{8, 1, 2, 3, 5})},
        {"all_with_no_choice_offered", "pt", {{0, true}}, false, {}},
        {"curiosities_pt", "pt", {{0, true}, {3, false}, {6, false}, {10, false}}, true, {1, 2}},
        {"curiosities_en", "en", {{0, true}, {3, false}, {6, false}, {10, false}}, true, {4, 2}},
        {"curiosity_empty_in_es_only", "es", {{0, false}, {3, true}}, true, {1}},
        {"two_main_categories", "pt", {{0, false}, {3, true}, {10, true}}, false, {4, 8, 1, 5}},
        {"an_id_the_database_lacks", "pt", {{0, true}, {3, false}, {999, false}}, false, {8, 1}},
        {"unattached_subcategory", "pt", {{0, false}, {77, true}}, false, {7}},
    };
    // Each case gets its own DB, since the language is part of the case and decides both the names
    // sorted by and the curiosities looked at.
    for (const ListCase& c : cases) {
        const DB db = open(c.language);
        const RowList rows = db.returnAsTable(
            c.curiosities_only ? db.get_pois_list_by_subcategories_curiosities(c.selection)
                               : db.get_pois_list_by_subcategories(c.selection));
        EXPECT_EQ(ids(rows), c.expected) << c.label;
    }
}

TEST_P(DBQueries, NamesDifferingOnlyInCapitalAccentsShareTheirSortKey) {
    // Ópera (2) and Opera (3) fold to OPERA MIRADOURO and keep the database's order; café's
    // small é is not folded, so "CAFé" sorts after the plain capitals of "ANGULO".
    const DB db = open();
    // Id 0 brings in all the others: 3 gives POIs 8 and 1, 6 gives 2 and 3, 10 gives 4 and 5, and
    // 77 gives 7. The result is one list sorted across them, not one group after another.
    const RowList rows = db.returnAsTable(db.get_pois_list_by_subcategories(
        {{0, true}, {3, false}, {6, false}, {10, false}, {77, false}}));
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{7, 4, 8, 1, 2, 3, 5}));
}

TEST_P(DBQueries, PoiRowsCarryFileNameAndLeaveNullsOut) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.get_pois_list_by_subcategories({{6, true}}));
    // Stops the test here if a row is missing, before the rows are indexed below.
    ASSERT_EQ(rows.size(), 2U);
    const auto& no_photo = *rows[0];
    EXPECT_EQ(no_photo.text("file_name"), "no_pic.png");
    EXPECT_FALSE(no_photo.has("file"));
    EXPECT_FALSE(no_photo.has("address_street"));
    EXPECT_FALSE(no_photo.has("average_cost"));
    EXPECT_EQ(no_photo.number("latitude"), 38.0061); // stored as text
    const auto& photo = *rows[1];
    EXPECT_EQ(photo.text("file_name"), "opera.jpg");
    // An empty text is a value and reads back as one, unlike the NULLs of the row above.
    EXPECT_EQ(photo.text("address_postal_code"), "");
    EXPECT_EQ(photo.text("average_cost"), "0€");
    EXPECT_EQ(photo.size(), 23U); // every tu_poi column and file_name
}

TEST_P(DBQueries, AllPoisJoinTheirCategoryAndLeaveOutInactiveAndUnattachedOnes) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.get_all_pois());
    // That makes 66 rows, one fewer than the unfiltered subcategory list: POI 7 has no category to
    // join, so it drops out here.
    EXPECT_EQ(ids(rows), concat(std::vector<std::int64_t>{4}, shop_ids(0, 60),
                                std::vector<std::int64_t>{8, 1, 2, 3, 5}));
    // The category's columns carry their own prefix. When two columns of a row share a name only
    // the later one is kept, so a plain name could hide one of the POI's own columns.
    EXPECT_EQ(rows[0]->text("cat_description_pt"), "Comer e Beber");
    EXPECT_EQ(rows[0]->text("cat_description_fr"), "Manger");
    EXPECT_EQ(rows[0]->text("file_name"), "cafe.jpg");
}

// One text typed in one language, with the ids it must find in order.
struct SearchCase {
    const char* label;
    const char* language;
    std::string text;
    std::vector<std::int64_t> expected;
};

// The typed text and the stored name are folded alike, so "cafe" and "CAFÉ" both find POI 4. The
// wildcards of LIKE keep their meaning: "c_f" matches "caf". Empty text finds nothing, although a
// pattern of wildcards alone would match every name. Of the 60 shops only the first 50 in name
// order come back, ids 1059 to 1010. "lo" is too short for a trigram lookup and must still give
// the same rows as "loja".
TEST_P(DBQueries, SearchFoldsBothSidesAndKeepsLikeWildcards) {
    const std::vector<SearchCase> cases{
        {"empty_text", "pt", "", {}},
        {"typing_cafe_finds_cafe", "pt", "cafe", {4}},
        {"accented_capitals_typed", "pt", "CAFÉ", {4}},
        {"apostrophe", "pt", "d'ou", {5}},
        {"apostrophe_alone", "pt", "'", {5}},
        {"percent_is_any_run", "pt", "mu%lejo", {1}},
        {"underscore_is_one_character", "pt", "c_f", {4}},
        {"capital_accent_of_stored_name_is_folded_too", "pt", "agua", {8}},
        {"capital_accent_typed_against_small_stored", "pt", "ÁGUA VIVA", {8}},
        {"rest_of_that_name", "pt", "gua viva", {8}},
        {"names_alike_once_folded_keep_id_order", "pt", "miradouro", {2, 3}},
        {"short_text_without_trigram", "pt", "lo", shop_ids(0, 50)},
        {"fifty_rows_at_most_in_folded_order", "pt", "loja", shop_ids(0, 50)},
        {"nothing_matches", "pt", "xyz", {}},
        {"sql_in_the_text_is_just_text", "pt", "'; DROP TABLE tu_poi; --", {}},
        {"english_names", "en", "viewpoint", {3, 2}},
        {"inactive_and_unattached_left_out", "pt", "f", {4}},
    };
    // The same words may order differently by language: the two viewpoints come as 3, 2 in English
    // but as 2, 3 in Portuguese.
    for (const SearchCase& c : cases) {
        const DB db = open(c.language);
        EXPECT_EQ(ids(db.returnAsTable(db.search_pois(c.text))), c.expected) << c.label;
    }
}

TEST_P(DBQueries, SearchRowsNameTheSubcategoryAndTheMainCategory) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.search_pois("azulejo"));
    ASSERT_EQ(rows.size(), 1U);
    // Two levels of category come with each hit, under separate column names: first the POI's own
    // subcategory, then the main category above it.
    EXPECT_EQ(rows[0]->text("description_categ_pt"), "Museus");
    EXPECT_EQ(rows[0]->text("description_categ_es"), "Museos");
    EXPECT_EQ(rows[0]->text("description_maincateg_en"), "Visiting");
    EXPECT_EQ(rows[0]->text("file_name"), "museu_azulejo.jpg");
    // The stored text holds a backslash followed by an "n", two characters, and must come back
    // that way without being turned into a line break.
    EXPECT_EQ(rows[0]->text("description_pt"), "Azulejos.\\nPainéis."); // stored line break kept
}

TEST_P(DBQueries, ThemesCuisinesAndCardsOfAPoi) {
    const DB db = open();
    auto themes = ids(db.returnAsTable(db.get_themes_by_poi_id(1)));
    // Sorted because the test makes no demand on the order in which themes arrive.
    std::sort(themes.begin(), themes.end());
    EXPECT_EQ(themes, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(ids(db.returnAsTable(db.get_cuisines_by_poi_id(4))), (std::vector<std::int64_t>{1}));
    const RowList cards = db.returnAsTable(db.get_paymentCard_by_poi_id(4));
    ASSERT_EQ(cards.size(), 1U);
    EXPECT_EQ(cards[0]->text("designation"), "Multibanco");
    // A POI the fixture lacks gives an empty list and no log line, since `open` would turn any
    // logged line into a failure.
    EXPECT_TRUE(db.returnAsTable(db.get_themes_by_poi_id(999)).empty());
}

// The per-POI statements are kept for the next POI: one used again is bound afresh and starts
// from its first row even when its last use stopped halfway, and one that outlives its
// database is finalized on its own.
TEST_P(DBQueries, AStatementKeptForTheNextPoiStartsAfresh) {
    // Held in an optional so that the database can be destroyed in the middle of the test, while a
    // statement from it is still alive.
    std::optional<DB> db = open();
    Statement halfway = db->get_themes_by_poi_id(1);
    // POI 1 has two themes, so a single step leaves the statement on its first row with one still
    // to come.
    ASSERT_EQ(sqlite3_step(halfway.get()), SQLITE_ROW);
    halfway.reset(); // back on the shelf, in the middle of its rows
    // Both themes must appear again. SQLite refuses to bind a statement that is still in the
    // middle of its rows, so one that was not reset could carry on with the old POI's remaining
    // row.
    auto again = ids(db->returnAsTable(db->get_themes_by_poi_id(1)));
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(db->returnAsTable(db->get_themes_by_poi_id(999)).empty());
    EXPECT_EQ(ids(db->returnAsTable(db->get_cuisines_by_poi_id(4))),
              (std::vector<std::int64_t>{1}));
    Statement outliving = db->get_cuisines_by_poi_id(4);
    // Destroys the database while `outliving` is still held. The step below must still give a row,
    // so what the statement needs has to last until the statement itself is finalized.
    db.reset();
    EXPECT_EQ(sqlite3_step(outliving.get()), SQLITE_ROW);
}

// The end date counts for both kinds of banner, but the active flag only for list banners: the
// inactive banner of list 3 is left out, while the inactive one of POI 1 is returned.
TEST_P(DBQueries, BannersThatMayBeShownNow) {
    const DB db = open();
    // List 3 holds a live banner, an expired one, an inactive one and a POI banner.
    EXPECT_EQ(ids(db.returnAsTable(db.get_banner_list_by_id(3))), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(db.returnAsTable(db.get_banner_list_by_id(4))), (std::vector<std::int64_t>{5}));
    EXPECT_TRUE(db.returnAsTable(db.get_banner_list_by_id(1)).empty());
    // POI 1: an inactive POI banner with a future end (shown), an expired one, a list banner.
    const RowList poi_banners = db.returnAsTable(db.get_banner_list_by_poi_id(1));
    EXPECT_EQ(ids(poi_banners), (std::vector<std::int64_t>{6}));
    EXPECT_EQ(poi_banners[0]->text("image_normal"), "poi_inactive.png");
    // The row also carries the columns of the link table, which is where the POI's id comes from.
    EXPECT_EQ(poi_banners[0]->integer("idPoi"), 1);
}

TEST_P(DBQueries, PlanTypesStartWithAllThenActiveRouteTypesById) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.get_all_plantypes());
    // The first row is a constant one with id 0, the id that selections use for "all". Type 1,
    // which holds the personality suggestions, is not offered among the route types.
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{0, 2, 3}));
    const auto& all = *rows[0];
    EXPECT_EQ(all.text("description_pt"), "Todos");
    EXPECT_EQ(all.text("description_en"), "All");
    EXPECT_EQ(all.text("description_fr"), "All");
    EXPECT_EQ(all.text("description_es"), "Todos");
    EXPECT_EQ(all.text("active"), "1");
    // The constant row has to fill every column of the table, and here it holds the column's own
    // name as text. Code that reads a date from this list must not expect one in the first row.
    EXPECT_EQ(all.text("created_on"), "created_on");
    EXPECT_EQ(rows[1]->text("description_pt"), "A pé");
}

TEST_P(DBQueries, RoutesOfTheChosenTypesInTitleOrderOfTheLanguage) {
    const DB pt = open("pt");
    const RowList rows =
        pt.returnAsTable(pt.get_where_list_by_types({{0, true}, {2, false}, {3, false}}));
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{11, 10}));
    // The plan's id is also given as `planId`. Both must agree, which shows that joining the type
    // has not replaced the plan's `id` with its own.
    EXPECT_EQ(ids(rows, "planId"), (std::vector<std::int64_t>{11, 10}));
    EXPECT_EQ(rows[0]->text("file_name"), "no_pic.png");
    EXPECT_FALSE(rows[0]->has("image"));
    EXPECT_EQ(rows[1]->text("descriptiontype_pt"), "A pé");
    EXPECT_EQ(rows[1]->text("description_en"), ""); // an empty description stays the empty text
    EXPECT_TRUE(rows[1]->has("description_en"));

    // The same selection in English turns the order round, because the titles sorted by are those
    // of the language.
    const DB en = open("en");
    EXPECT_EQ(
        ids(en.returnAsTable(en.get_where_list_by_types({{0, true}, {2, false}, {3, false}}))),
        (std::vector<std::int64_t>{10, 11}));
    EXPECT_EQ(
        ids(pt.returnAsTable(pt.get_where_list_by_types({{0, false}, {2, false}, {3, true}}))),
        (std::vector<std::int64_t>{11}));
    // Nothing chosen: every active plan, of every type, personality suggestions included.
    EXPECT_EQ(
        ids(pt.returnAsTable(pt.get_where_list_by_types({{0, false}, {2, false}, {3, false}}))),
        (std::vector<std::int64_t>{11, 21, 13, 20, 10}));
}

TEST_P(DBQueries, PersonalitySuggestionsAreActivePlansOfTheTypeByTitle) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.get_plans_by_plantype(1));
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{21, 20}));
    EXPECT_FALSE(rows[0]->has("image"));
    EXPECT_FALSE(rows[0]->has("file_name"));
}

TEST_P(DBQueries, PlanPoisComeInPlanOrderInactiveOnesIncluded) {
    const DB db = open();
    const RowList rows = db.returnAsTable(db.get_pois_by_plan(10));
    // The order is the plan's own, neither by id nor by name. POI 6 is inactive and still keeps
    // its place as the second stop, where the other POI lists leave such rows out.
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{1, 6, 4, 2}));
    EXPECT_EQ(rows[0]->text("cat_description_pt"), "Visitar");
    EXPECT_EQ(rows[0]->text("cat_description_es"), "Visitar");
    EXPECT_EQ(rows[1]->integer("active"), 0);
    EXPECT_EQ(rows[3]->text("file_name"), "no_pic.png");
    EXPECT_TRUE(db.returnAsTable(db.get_pois_by_plan(99)).empty());
}

// The language is read when a statement is made, so the one connection searches Portuguese names
// first and Spanish names after the change.
TEST_P(DBQueries, TheLanguageCanChangeBetweenCalls) {
    DB db = open("pt");
    EXPECT_EQ(ids(db.returnAsTable(db.search_pois("central"))), (std::vector<std::int64_t>{4}));
    db.set_language("es");
    EXPECT_EQ(ids(db.returnAsTable(db.search_pois("mirador"))), (std::vector<std::int64_t>{2, 3}));
}

// Runs the whole suite once per query form with the same expected rows, so a result that depends
// on the stored indexes shows up as a failure in one of the two.
INSTANTIATE_TEST_SUITE_P(Forms, DBQueries,
                         testing::Values(QueryForm::folded_indexes_when_present,
                                         QueryForm::as_written),
                         [](const auto& info) {
                             // Turns the form into a readable last part of the test's name, in
                             // place of a bare index.
                             return info.param == QueryForm::as_written
                                        ? std::string("AsWritten")
                                        : std::string("FoldedIndexes");
                         });

TEST(DBRows, TheLaterOfTwoEqualColumnNamesWins) {
    // A link table with a column of the banner table's name: the link's value is the one kept,
    // and where the link holds NULL the column is absent.
    const content_test::FixtureDatabase fixture(
        content_test::fixture_rows(), true,
        "ALTER TABLE tu_poiBanner ADD COLUMN image_normal TEXT;"
        " UPDATE tu_poiBanner SET image_normal = 'from_link.png' WHERE idImage = 6;");
    // The added column has no default, so it is NULL in each link row except those for banner 6,
    // which the UPDATE fills. POI 1 therefore shows the link's value, and POI 2 shows a NULL
    // hiding the banner's own image.
    const DB db(fixture.path(), "pt");
    const RowList with_value = db.returnAsTable(db.get_banner_list_by_poi_id(1));
    ASSERT_EQ(with_value.size(), 1U);
    EXPECT_EQ(with_value[0]->text("image_normal"), "from_link.png");
    const RowList with_null = db.returnAsTable(db.get_banner_list_by_poi_id(2));
    ASSERT_EQ(with_null.size(), 1U);
    EXPECT_FALSE(with_null[0]->has("image_normal"));
}

// A default-made Statement holds no prepared query. It must read as a list without rows, so
// callers can pass on whatever they were given without checking it first.
TEST(DBRows, AnEmptyStatementGivesAnEmptyList) {
    const content_test::FixtureDatabase fixture;
    const DB db(fixture.path(), "pt");
    EXPECT_TRUE(db.returnAsTable(guide::content::Statement{}).empty());
}

} // namespace
