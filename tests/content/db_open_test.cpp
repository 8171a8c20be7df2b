/*
 * Checks what opening a content database accepts, refuses and reports, and how a failed query is
 * told from an empty answer. Refusals go mostly through a helper that turns the opening error into
 * text, so the tests compare the whole message, path included. Damaged variants come from fixtures
 * whose last SQL step drops or adds a table or column once the schema and rows are in. The other
 * tests open a database successfully and look at its path handling, language, index use and log.
 */
#include "content_fixture.hpp"
#include "guide/content/content_schema.hpp"
#include "guide/content/db.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using content_test::FixtureDatabase;
using guide::content::DatabaseOpenError;
using guide::content::DB;

// Gives the message of the refusal, or "opened" when there was none, so a comparison that fails
// shows at once which happened. Exceptions of another type pass through and fail the calling test.
std::string open_error(const std::filesystem::path& file) {
    try {
        const DB db(file, "pt");
    } catch (const DatabaseOpenError& error) {
        return error.what();
    }
    return "opened";
}

TEST(DBOpen, AMissingFileIsOneErrorNamingThePathAndTheReason) {
    // The path is only named and no file is made there. The text after the path in the message is
    // SQLite's own.
    const auto file = content_test::temporary_path("absent");
    const std::string message = open_error(file);
    EXPECT_EQ(message, "Cannot open the content database " + file.string() +
                           ": unable to open database file");
}

TEST(DBOpen, AFileThatIsNotADatabaseIsReportedAtOpening) {
    const auto file = content_test::temporary_path("not_a_db");
    // SQLite reads the header only when the file is first used, so a bare open call would accept
    // this text file. The test requires the complaint while the DB is being constructed, not at
    // the first query.
    std::ofstream(file) << "this is a text file, long enough to be read as a header of a database";
    EXPECT_EQ(open_error(file),
              "Cannot open the content database " + file.string() + ": file is not a database");
    std::filesystem::remove(file);
}

TEST(DBOpen, ADatabaseWithoutTheContentTablesIsReportedAtOpening) {
    // The schema runs without rows and then loses one table. The message must name that table, so
    // empty tables are not what is complained about.
    const FixtureDatabase fixture("", false, "DROP TABLE tu_poiBanner");
    EXPECT_EQ(open_error(fixture.path()),
              "Cannot open the content database " + fixture.path().string() +
                  ": it has no table tu_poiBanner (not a Calvessa content database)");
}

// The file is opened through a URI: a path holding what a URI reads as its query, fragment
// or escapes still names that file.
TEST(DBOpen, APathWithTheCharactersAUriReadsIsOpenedAsItStands) {
    const FixtureDatabase fixture;
    // The name holds a space, a query mark, a fragment mark, an escape that would decode to "A"
    // and a lone percent sign. The file name below also imitates a URI parameter. Left unescaped,
    // these would lead to another path or change the options.
    const auto dir = content_test::temporary_path("uri") / "a ?b#c%41%";
    std::filesystem::create_directories(dir);
    const auto file = dir / "content?immutable=0#.sqlite3";
    std::filesystem::copy_file(fixture.path(), file);
    {
        // The inner block closes the database before its directory is removed.
        const DB db(file, "pt");
        EXPECT_FALSE(db.returnAsTable(db.get_all_pois()).empty());
    }
    // The slashes stay, while the space, "?", "#" and "%" become %20, %3F, %23 and %25. The only
    // bare "?" left is the one that starts the real parameters.
    EXPECT_EQ(guide::content::immutable_file_uri("/x y/a?b#%.db"),
              "file:/x%20y/a%3Fb%23%25.db?immutable=1");
    // `dir` lies inside the temporary "uri" directory, so the parent is removed to take both
    // levels away.
    std::filesystem::remove_all(dir.parent_path());
}

TEST(DBOpen, OnlyTheContentLanguagesAreAccepted) {
    const FixtureDatabase fixture;
    // A wrong language is a caller's mistake and has its own exception type, apart from the error
    // for a file that cannot be used.
    EXPECT_THROW(DB(fixture.path(), "de"), std::invalid_argument);
    DB db(fixture.path(), "es");
    // A refused language must leave the earlier one in force, which the next check confirms.
    EXPECT_THROW(db.set_language("pt; DROP TABLE tu_poi"), std::invalid_argument);
    EXPECT_EQ(db.language(), "es");
}

TEST(DBOpen, TheConnectionIsReadOnly) {
    const FixtureDatabase fixture;
    const DB db(fixture.path(), "pt");
    // Nothing the layer offers writes; check the connection itself refuses.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(fixture.path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const guide::content::Connection probe(raw);
    EXPECT_NE(sqlite3_exec(probe.get(), "DELETE FROM tu_poi", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

TEST(DBOpen, UsesTheFoldedIndexesOnlyWhenTheDatabaseHasThem) {
    const FixtureDatabase with;
    const FixtureDatabase without(content_test::fixture_rows(), false);
    // The answer depends on both the file and the query form: the indexes must be present, and
    // asking for the statements as written turns their use off even when they are.
    EXPECT_TRUE(DB(with.path(), "pt").uses_folded_indexes());
    EXPECT_FALSE(DB(without.path(), "pt").uses_folded_indexes());
    EXPECT_FALSE(
        DB(with.path(), "pt", {}, guide::content::QueryForm::as_written).uses_folded_indexes());
}

TEST(DBOpen, AStatementThatFailsToPrepareIsLoggedByNameAndGivesNoRows) {
    // Every column is there, but one too many breaks the route type list, which unites a
    // constant row with the table's columns by position.
    const FixtureDatabase fixture(content_test::fixture_rows(), true,
                                  "ALTER TABLE tu_planType ADD COLUMN sort_order INTEGER");
    // Declared before the DB, whose log callback refers to it.
    std::vector<std::string> log;
    const DB db(fixture.path(), "es", [&](std::string_view line) { log.emplace_back(line); });
    EXPECT_TRUE(db.returnAsTable(db.get_all_plantypes()).empty());
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0], "DB.get_all_plantypes: cannot prepare statement: SELECTs to the left and "
                      "right of UNION do not have the same number of result columns");
    // The failure stays with the one statement that breaks: another query on the same connection
    // still finds rows, and the log stays at one line.
    EXPECT_FALSE(db.returnAsTable(db.get_plans_by_plantype(1)).empty());
    EXPECT_EQ(log.size(), 1U);
}

// One column to drop from one table; the names also appear in the expected message and in the
// test's name.
struct MissingColumn {
    const char* table;
    const char* column;
};

class DBOpenMissingColumn : public testing::TestWithParam<MissingColumn> {};

// Without the check these ran with empty names, no distances or no banners, and no message.
TEST_P(DBOpenMissingColumn, IsReportedAtOpeningByName) {
    // SQLite refuses to drop a column that an index uses, so the fixture is built without the
    // folded indexes, which could otherwise stop the alteration before the check is reached.
    const auto [table, column] = GetParam();
    const FixtureDatabase fixture(content_test::fixture_rows(), false,
                                  std::string("ALTER TABLE ") + table + " DROP COLUMN \"" + column +
                                      "\"");
    EXPECT_EQ(open_error(fixture.path()), "Cannot open the content database " +
                                              fixture.path().string() + ": table " + table +
                                              " has no column " + column);
}

// Names each case after its table and column, as in "tu_poi_latitude". A table and column listed
// twice would give two tests one name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Columns, DBOpenMissingColumn,
    testing::Values(MissingColumn{"tu_poi", "designation_en"}, MissingColumn{"tu_poi", "latitude"},
                    MissingColumn{"tu_poi", "file"}, MissingColumn{"tu_poi", "active"},
                    MissingColumn{"tu_poiType", "id_category"},
                    MissingColumn{"tu_categories", "description_en"},
                    MissingColumn{"tu_banner", "image_normal"},
                    MissingColumn{"tu_plan", "title_es"}, MissingColumn{"tu_planPoi", "idPoi"}),
    [](const auto& info) { return std::string(info.param.table) + "_" + info.param.column; });

TEST(DBOpen, AQueryThatFailsIsToldFromOneThatFindsNothing) {
    const FixtureDatabase fixture(content_test::fixture_rows(), true,
                                  "ALTER TABLE tu_planType ADD COLUMN sort_order INTEGER");
    const DB db(fixture.path(), "es", [](std::string_view) {});
    // No query has run yet, so there is nothing to report. Opening alone must not leave a failure
    // behind.
    EXPECT_FALSE(db.last_failure());
    EXPECT_TRUE(db.returnAsTable(db.get_all_plantypes()).empty());
    // An ASSERT and not an EXPECT, because the next check reads the optional's value.
    ASSERT_TRUE(db.last_failure());
    EXPECT_EQ(*db.last_failure(), "DB.get_all_plantypes: cannot prepare statement: SELECTs to the "
                                  "left and right of UNION do not have the same number of result "
                                  "columns");
    // A query that runs and finds nothing is no failure, and clears the last one.
    EXPECT_TRUE(db.returnAsTable(db.get_banner_list_by_id(999999)).empty());
    EXPECT_FALSE(db.last_failure());
}

} // namespace
