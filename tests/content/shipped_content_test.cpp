// The database that the build makes from content/: it keeps the contract and holds enough
// of the city for every screen and rule to be reached.

#include "content_checks.hpp"
#include "guide/content/db.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using guide::content::DB;

// Runs a query that yields one number. The Statement takes the handle over and finalises it on
// return. A query that does not compile leaves a null handle, so the step fails and the SQL is
// printed.
std::int64_t count(sqlite3* connection, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, sql.c_str(), -1, &raw, nullptr);
    const guide::content::Statement statement(raw);
    EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW) << sql;
    return sqlite3_column_int64(statement.get(), 0);
}

class ShippedContent : public testing::Test {
protected:
    void SetUp() override {
        sqlite3* raw = nullptr;
        // Opened read-only, so no test can alter the built database.
        ASSERT_EQ(sqlite3_open_v2(CALVESSA_SHIPPED_DB, &raw, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        connection_.reset(raw);
    }
    guide::content::Connection connection_;
};

TEST_F(ShippedContent, PassesTheChecker) {
    const auto report = content_tools::check_content(connection_.get(), {});
    EXPECT_EQ(report.errors, std::vector<std::string>{});
}

TEST_F(ShippedContent, HoldsEnoughOfTheCity) {
    sqlite3* const db = connection_.get();
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_poi WHERE active = 1"), 120);
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_poi WHERE active = 0"), 2);
    // Counts the types with fewer than three active POIs. The subquery runs for each type, so one
    // without any POI counts as 0 and is caught, where a plain join would drop it.
    EXPECT_EQ(count(db, "SELECT count(*) FROM tu_poiType t WHERE (SELECT count(*) FROM tu_poi p"
                        " WHERE p.idPoiType = t.id AND p.active = 1) < 3"),
              0);
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_plan WHERE idType > 1 AND active = 1"), 8);
    EXPECT_GE(
        count(db, "SELECT count(DISTINCT idType) FROM tu_plan WHERE idType > 1 AND active = 1"), 3);
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_plan WHERE idType = 1 AND active = 1"), 6);
    // Each plan that has spots must have from 4 to 10 of them.
    EXPECT_EQ(
        count(db,
              "SELECT count(*) FROM (SELECT idPlan, count(*) AS n FROM tu_planPoi GROUP BY idPlan)"
              " WHERE n < 4 OR n > 10"),
        0);
    // At least one active plan must lead to an inactive POI, so that this case occurs in real
    // content.
    EXPECT_GE(
        count(db, "SELECT count(*) FROM tu_planPoi l JOIN tu_poi p ON p.id = l.idPoi JOIN tu_plan r"
                  " ON r.id = l.idPlan WHERE p.active = 0 AND r.active = 1"),
        1);
    // Every place a visitor can open shows a picture of its own; the fallback picture is for
    // databases that lack one (the fixtures of the list tests).
    EXPECT_EQ(count(db, "SELECT count(*) FROM tu_poi WHERE active = 1 AND (file IS NULL OR file "
                        "LIKE 'missing\\_%' ESCAPE '\\')"),
              0);
    // The escape makes the underscore literal; bare, it would match any character after "missing".
    EXPECT_EQ(count(db, "SELECT count(*) FROM tu_plan WHERE active = 1 AND (image IS NULL OR "
                        "image LIKE 'missing\\_%' ESCAPE '\\')"),
              0);
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_poi WHERE typeof(latitude) = 'text'"), 1);
    // SQL sees a backslash followed by the letter n, so this looks for those two characters, not
    // for a line break.
    EXPECT_GE(count(db, "SELECT count(*) FROM tu_poi WHERE description_pt LIKE '%\\n%'"), 1);
}

TEST_F(ShippedContent, BannerListsVaryFromNoneToSeveral) {
    const DB db(CALVESSA_SHIPPED_DB, "pt");
    std::set<std::size_t> sizes;
    for (int list = 1; list <= 10; ++list) {
        sizes.insert(db.returnAsTable(db.get_banner_list_by_id(list)).size());
    }
    // The set is sorted, so its last element is the largest: some list is empty, some holds one
    // banner and some at least two.
    EXPECT_TRUE(sizes.count(0) == 1 && sizes.count(1) == 1 && *sizes.rbegin() >= 2);
}

TEST_F(ShippedContent, EverySubcategoryOfTheFilterPanelsListsPois) {
    const DB db(CALVESSA_SHIPPED_DB, "es");
    for (const int id : {7,  4,  6,  1,  3,  5, 6001, 10, 12, 11, 17, 19, 20, 14,
                         16, 22, 26, 28, 23, 9, 2000, 32, 31, 30, 29, 36, 33, 38}) {
        // With key 0 false and one id true, each subcategory is asked for alone. The id is printed
        // on failure, and the loop goes on to the others.
        EXPECT_GE(
            db.returnAsTable(db.get_pois_list_by_subcategories({{0, false}, {id, true}})).size(),
            3U)
            << id;
    }
}

} // namespace
