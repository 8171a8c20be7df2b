// Damaged content databases, as a failed or tampered content update would leave them: each is
// refused at opening with one message naming the file, or opens and answers every question
// with rows or an empty list, the fault logged; nothing crashes.

#include "content_fixture.hpp"
#include "guide/content/content_schema.hpp"
#include "guide/content/db.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

using content_test::FixtureDatabase;
using guide::content::DatabaseOpenError;
using guide::content::DB;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, which the size assertion in the flip test then catches.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the whole
// content is on disk before a DB opens the path.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every question the screens ask, in every language, over ids that exist and ids that do not.
void ask_everything(DB& db) {
    // Runs the statement to its end and drops the rows. The answers themselves are not judged
    // here, only that asking returns.
    const auto count = [&](guide::content::Statement statement) {
        static_cast<void>(db.returnAsTable(std::move(statement)));
    };
    for (const char* language : {"pt", "en", "fr", "es"}) {
        db.set_language(language);
        count(db.get_all_pois());
        count(db.get_pois_list_by_subcategories({}));
        count(db.get_pois_list_by_subcategories({{1000, true}, {1001, true}}));
        count(db.get_pois_list_by_subcategories_curiosities({{2000, true}}));
        count(db.search_pois("a"));
        count(db.search_pois("cast"));
        count(db.get_all_plantypes());
        count(db.get_where_list_by_types({{0, true}}));
        // The same numbers serve in turn as POI, banner, plan type and plan ids, so one loop
        // covers each per-id question with both hits and misses.
        for (const std::int64_t id : {1, 2, 3, 8, 15, 999'999}) {
            count(db.get_themes_by_poi_id(id));
            count(db.get_cuisines_by_poi_id(id));
            count(db.get_paymentCard_by_poi_id(id));
            count(db.get_banner_list_by_id(id));
            count(db.get_banner_list_by_poi_id(id));
            count(db.get_plans_by_plantype(id));
            count(db.get_pois_by_plan(id));
        }
    }
}

// Owns one file made from the given bytes and removes it when it goes. Copying is deleted because
// two owners would remove the same path. The tests declare it outside the block that holds the DB,
// so the database is closed before the file is removed.
class DamagedCopy {
public:
    explicit DamagedCopy(const std::string& bytes)
        : path_(content_test::temporary_path("damaged")) {
        write_file(path_, bytes);
    }
    ~DamagedCopy() { std::filesystem::remove(path_); }
    DamagedCopy(const DamagedCopy&) = delete;
    DamagedCopy& operator=(const DamagedCopy&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// SQLite takes a file of zero bytes for a valid, empty database, so the open call itself succeeds.
// The refusal has to come from the check for the content tables, which is why the message names a
// missing table and not a bad file.
TEST(DBFaults, AnEmptyFileIsRefusedAsNotAContentDatabase) {
    const DamagedCopy empty("");
    try {
        const DB db(empty.path(), "pt");
        ADD_FAILURE() << "opened";
    } catch (const DatabaseOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open the content database " + empty.path().string() +
                      ": it has no table tu_categories (not a Calvessa content database)");
    }
}

// One damage case. The seed fixes the generator's sequence, so a failing case can be run again
// with the same flips.
struct Damage {
    unsigned seed;
    /// The flips land in the first `span` bytes: the schema page and the first tables, or
    /// anywhere when zero.
    std::size_t span;
    // How many single-bit flips are made. Positions are drawn independently, so two flips may hit
    // the same bit and cancel out.
    int flips;
};

class FlippedBytes : public testing::TestWithParam<Damage> {};

// Both outcomes pass: a refusal that names the file, or an open database that answers everything.
// Which one a seed leads to is not fixed, so the test checks only the form of what is reported.
TEST_P(FlippedBytes, AreRefusedAtOpeningOrAnsweredWithoutACrash) {
    const Damage damage = GetParam();
    std::string bytes = read_file(CALVESSA_SHIPPED_DB);
    // Keeps the 16,384-byte span inside the file, and keeps `span - 1` from wrapping around when
    // the file could not be read and its size is zero.
    ASSERT_GT(bytes.size(), 65'536U);
    std::mt19937 random(damage.seed);
    const std::size_t span = damage.span == 0 ? bytes.size() : damage.span;
    // Both ends of the distribution are inclusive, hence `span - 1` for the last valid index.
    std::uniform_int_distribution<std::size_t> where(0, span - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    // Each round turns over one bit of one byte: bit 3 gives the mask 8, which makes 0x41 into
    // 0x49. The standard leaves the algorithm of the distributions open, so a seed may damage
    // other bytes under another standard library.
    for (int flip = 0; flip < damage.flips; ++flip)
        bytes[where(random)] ^= static_cast<char>(1U << static_cast<unsigned>(bit(random)));
    const DamagedCopy copy(bytes);

    // Declared before the DB because the log callback holds a reference to it and must not outlive
    // it.
    std::vector<std::string> log;
    try {
        DB db(copy.path(), "pt", [&](std::string_view line) { log.emplace_back(line); });
        ask_everything(db);
        // The damage decides what SQLite complains about, so only the prefix that leads to the
        // operation's name is checked.
        for (const std::string& line : log)
            EXPECT_TRUE(line.starts_with("DB.")) << line;
    } catch (const DatabaseOpenError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(
            message.starts_with("Cannot open the content database " + copy.path().string() + ": "))
            << message;
    }
}

// Gives 24 cases: seeds 1 to 12 with 6 flips in the first 16,384 bytes, and seeds 101 to 112 with
// 64 flips over the whole file.
std::vector<Damage> damages() {
    std::vector<Damage> all;
    for (unsigned seed = 1; seed <= 12; ++seed)
        all.push_back({seed, 16'384, 6});
    for (unsigned seed = 101; seed <= 112; ++seed)
        all.push_back({seed, 0, 64});
    return all;
}

// Builds test names such as "schema_1" and "anywhere_101". GoogleTest needs them unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Seeds, FlippedBytes, testing::ValuesIn(damages()), [](const auto& info) {
    return (info.param.span == 0 ? "anywhere_" : "schema_") + std::to_string(info.param.seed);
});

TEST(DBFaults, TheFileIsOpenedAsOneFromElsewhere) {
    // A view over a virtual table may run code chosen by whoever made the file; with the
    // schema untrusted SQLite refuses it, and the refusal is reported at opening.
    const FixtureDatabase fixture(
        content_test::fixture_rows(), false,
        "CREATE VIRTUAL TABLE themes_text USING fts5(designation_pt, designation_en, "
        "designation_fr, designation_es); DROP TABLE tu_theme; CREATE VIEW tu_theme AS SELECT "
        "rowid AS id, * FROM themes_text");
    try {
        const DB db(fixture.path(), "pt");
        ADD_FAILURE() << "opened";
    } catch (const DatabaseOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("unsafe use of virtual table"), std::string::npos)
            << error.what();
    }

    sqlite3* raw = nullptr;
    ASSERT_EQ(guide::content::open_untrusted_database(CALVESSA_SHIPPED_DB, &raw), SQLITE_OK);
    const guide::content::Connection connection(raw);
    const auto pragma = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        const guide::content::Statement owned(statement);
        return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    };
    EXPECT_EQ(pragma("PRAGMA trusted_schema"), 0);
    EXPECT_EQ(pragma("PRAGMA cell_size_check"), 1);
}

} // namespace
