/*
 * Runs the content checker over throwaway copies of the shipped database and compares what it
 * reports word for word. BrokenCopy copies the file, applies one piece of SQL to the copy and lets
 * check_content read it through the same connection. The parameterised test expects exactly one
 * error for each breach, so the shipped content must itself be free of errors. The picture test
 * leaves the content as it is and varies only the options and the picture folder.
 */
#include "../support/temporary_directory.hpp"
#include "content_checks.hpp"
#include "content_fixture.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using content_tools::check_content;
using content_tools::CheckOptions;
using content_tools::CheckReport;

// A copy of the shipped database with one breach written into it.
class BrokenCopy {
public:
    // The SQL may hold several statements separated by semicolons; sqlite3_exec runs them in turn
    // and stops at the first that fails. Failures are recorded with ADD_FAILURE, which marks the
    // running test as failed but lets the constructor finish.
    explicit BrokenCopy(const std::string& breach) : path_(content_test::temporary_path("broken")) {
        std::filesystem::copy_file(CALVESSA_SHIPPED_DB, path_);
        sqlite3* raw = nullptr;
        // Opened for writing but without the create flag, so SQLite cannot quietly make an empty
        // database if the copy is not there.
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        connection_.reset(raw);
        char* message = nullptr;
        if (sqlite3_exec(raw, breach.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << "breach did not apply: " << message;
            // SQLite allocated the message, so it has to be released with sqlite3_free and not
            // with delete or free.
            sqlite3_free(message);
        }
        // The breaches name rows of the shipped city; one that finds none would test nothing.
        if ((breach.starts_with("UPDATE") || breach.starts_with("DELETE")) &&
            sqlite3_total_changes(raw) == 0)
            ADD_FAILURE() << "the breach changed no row: the shipped content no longer holds "
                             "what it breaks: "
                          << breach;
    }
    ~BrokenCopy() {
        // Lets go of the database before its file is deleted; members are destroyed only after
        // this body has run, so without the reset the file would be removed while still open.
        connection_.reset();
        std::filesystem::remove(path_);
    }
    // Two objects holding the same path would each try to delete the file, so copying is ruled
    // out.
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    CheckReport check(const CheckOptions& options = {}) const {
        return check_content(connection_.get(), options);
    }

private:
    std::filesystem::path path_;
    guide::content::Connection connection_;
};

// The label names the test, the breach is the SQL to run, and the error is the complete expected
// message, not a fragment of it.
struct BreachCase {
    const char* label;
    std::string breach;
    std::string error;
};

class ContentCheck : public testing::TestWithParam<BreachCase> {};

TEST_P(ContentCheck, ReportsTheBreachPrecisely) {
    const BrokenCopy copy(GetParam().breach);
    const CheckReport report = copy.check();
    // Comparing the whole list means a breach that also sets off a second error fails, as does a
    // change in the wording. Warnings are not compared here.
    EXPECT_EQ(report.errors, std::vector<std::string>{GetParam().error});
}

// Each breach is shaped to break one rule only. "subcategory_missing" first moves the POIs of 6001
// to type 1, so that the delete leaves none pointing at a missing row. "null_localised_text"
// rebuilds the column without its constraint and fills each row but id 3, leaving a single NULL.
// Breaches that start with INSERT, ALTER or CREATE are not covered by the changed-row guard in
// BrokenCopy.
INSTANTIATE_TEST_SUITE_P(
    Breaches, ContentCheck,
    testing::Values(
        BreachCase{"latitude_outside", "UPDATE tu_poi SET latitude = 38.5 WHERE id = 8",
                   "tu_poi id 8: latitude 38.5 lies outside the city (37.9700 to 38.0300)"},
        BreachCase{"longitude_text_not_a_number",
                   "UPDATE tu_poi SET longitude = '-19.98 W' WHERE id = 8",
                   "tu_poi id 8: longitude '-19.98 W' is not a decimal number"},
        BreachCase{"end_date_without_time",
                   "UPDATE tu_banner SET end_date = '2099-12-31' WHERE id = 1",
                   "tu_banner id 1: end_date '2099-12-31' is not a UTC date and time written "
                   "YYYY-MM-DD HH:MM:SS"},
        BreachCase{"end_date_month_13",
                   "UPDATE tu_banner SET end_date = '2099-13-01 00:00:00' WHERE id = 1",
                   "tu_banner id 1: end_date '2099-13-01 00:00:00' is not a UTC date and time "
                   "written YYYY-MM-DD HH:MM:SS"},
        BreachCase{"subcategory_without_active_poi",
                   "UPDATE tu_poi SET active = 0 WHERE idPoiType = 2000",
                   "subcategory 2000 (category 4) has no active POI"},
        BreachCase{"subcategory_missing",
                   "UPDATE tu_poi SET idPoiType = 1 WHERE idPoiType = 6001; DELETE FROM tu_poiType "
                   "WHERE id = 6001",
                   "subcategory 6001 (category 1) is missing from tu_poiType"},
        BreachCase{"plan_links_missing_poi",
                   "INSERT INTO tu_planPoi (idPlan, idPoi, \"order\") VALUES (1, 9999, 990)",
                   "tu_planPoi.idPoi 9999 names no row of tu_poi"},
        BreachCase{
            "poi_banner_of_list_kind", "INSERT INTO tu_poiBanner VALUES (1, 8)",
            "tu_poiBanner links banner 1, whose type_of_banner is 2 (POI banners have type 1)"},
        BreachCase{
            "null_localised_text",
            "ALTER TABLE tu_typeCuisine DROP COLUMN designation_fr; ALTER TABLE tu_typeCuisine ADD "
            "COLUMN "
            "designation_fr TEXT; UPDATE tu_typeCuisine SET designation_fr = 'x' WHERE id <> 3",
            "tu_typeCuisine id 3: designation_fr is NULL; it must hold a text (the empty text when "
            "there is "
            "nothing to say)"},
        BreachCase{
            "picture_name_form", "UPDATE tu_poi SET file = 'Foto 1.JPG' WHERE id = 8",
            "tu_poi id 8: picture name 'Foto 1.JPG' must be lower-case ASCII ending in .jpg"},
        BreachCase{
            "banner_picture_kind", "UPDATE tu_banner SET image_normal = 'banner.jpg' WHERE id = 1",
            "tu_banner id 1: picture name 'banner.jpg' must be lower-case ASCII ending in .png"},
        BreachCase{"plan_poi_key_declared_last",
                   // The layout this SQLite's integrity_check misreads.
                   "CREATE TABLE old_layout (idPlan INTEGER NOT NULL, idPoi INTEGER NOT NULL, "
                   "\"order\" INTEGER NOT NULL, PRIMARY KEY (idPlan, \"order\")) WITHOUT ROWID; "
                   "INSERT INTO old_layout SELECT idPlan, idPoi, \"order\" FROM tu_planPoi; "
                   "DROP TABLE tu_planPoi; ALTER TABLE old_layout RENAME TO tu_planPoi",
                   "integrity_check: NULL value in tu_planPoi.idPoi"},
        BreachCase{"plan_type_columns", "ALTER TABLE tu_planType ADD COLUMN sort_order INTEGER",
                   "tu_planType must have exactly the columns id, description_pt, description_en, "
                   "description_fr, "
                   "description_es, active, created_on in this order (the route type list unites a "
                   "constant row with "
                   "them by position)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ContentCheckPictures, MissingPicturesWarnUntilRequiredAndDeliberateOnesNeverCount) {
    // A harmless statement leaves the content as shipped; as it starts with neither UPDATE nor
    // DELETE, changing no row is accepted.
    const BrokenCopy copy("SELECT 1");
    const testing_support::TemporaryDirectory scratch("content-check-images");
    const auto& images = scratch.path();
    std::filesystem::create_directories(images / "spots/pois_imgs");
    // The one picture that exists in the scratch folder. Its name must be absent from the
    // warnings, which shows that the checker looks at the files and does not merely list each
    // name.
    std::ofstream(images / "spots/pois_imgs/miradouro_de_monte_alvar.jpg") << "jpeg";

    CheckOptions options{.image_root = images, .pictures_required = false};
    const CheckReport advisory = copy.check(options);
    EXPECT_TRUE(advisory.errors.empty());
    ASSERT_FALSE(advisory.warnings.empty());
    const auto mentions = [](const std::vector<std::string>& lines, std::string_view what) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(what) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions(advisory.warnings, "tu_poi id 15: picture "));
    EXPECT_TRUE(mentions(advisory.warnings, "vips/vips_imgs/vip_to.jpg does not exist"));
    EXPECT_TRUE(mentions(advisory.warnings, "banners/banner_castelo.png does not exist"));
    EXPECT_FALSE(mentions(advisory.warnings, "miradouro_de_monte_alvar.jpg"));
    // Picture names containing "missing_" are the deliberate gaps, and must not be reported even
    // though no such file exists here.
    EXPECT_FALSE(mentions(advisory.warnings, "missing_"));

    options.pictures_required = true;
    const CheckReport required = copy.check(options);
    // Requiring pictures moves the same findings, with the same text and order, from warnings to
    // errors. The plain equality works because the advisory run has just shown no other errors.
    EXPECT_EQ(required.errors, advisory.warnings);
    EXPECT_TRUE(required.warnings.empty());
}

} // namespace
