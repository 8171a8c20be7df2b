/*
 * Writes small SQLite content databases for the art tests and gives each test a directory to put
 * them in. The writer replaces the file, creates the three tables and fills them through prepared
 * statements. The parent directory has to exist already, which is what fresh_directory provides.
 */
#include "test_database.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace art_test {
namespace {

// As deleters of unique_ptr, these two release the connection and the statements even when an
// insert or a table creation throws.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finaliser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Binds by position: id, type, picture name, title. The statement passed in must list its columns
// in that order. A null picture name is stored as SQL NULL, which is how a test describes a row
// that names no picture.
void insert(sqlite3* db, const char* sql, long long a, long long b, const char* text,
            const char* name) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Takes ownership before anything below can throw.
    std::unique_ptr<sqlite3_stmt, Finaliser> statement(raw);
    sqlite3_bind_int64(raw, 1, a);
    sqlite3_bind_int64(raw, 2, b);
    if (text)
        sqlite3_bind_text(raw, 3, text, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(raw, 3);
    sqlite3_bind_text(raw, 4, name, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

void write_test_database(const std::filesystem::path& file, const std::vector<PoiRow>& pois,
                         const std::vector<PlanRow>& plans,
                         const std::vector<std::string>& banners) {
    // A file left from before would make CREATE TABLE fail on tables that already exist. Removing
    // a file that is not there is no error.
    std::filesystem::remove(file);
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    const std::unique_ptr<sqlite3, Closer> db(raw);
    // The inserts below do not set active, so each row gets the default of 1.
    exec(raw, "CREATE TABLE tu_poi (id INTEGER PRIMARY KEY, idPoiType INTEGER, file TEXT, "
              "designation_en TEXT NOT NULL, active INTEGER NOT NULL DEFAULT 1)");
    exec(raw, "CREATE TABLE tu_plan (id INTEGER PRIMARY KEY, idType INTEGER, image TEXT, "
              "title_en TEXT NOT NULL, intro_en TEXT NOT NULL DEFAULT '', "
              "active INTEGER NOT NULL DEFAULT 1)");
    exec(raw, "CREATE TABLE tu_banner (id INTEGER PRIMARY KEY, image_normal TEXT NOT NULL)");
    for (const auto& poi : pois)
        insert(raw, "INSERT INTO tu_poi (id, idPoiType, file, designation_en) VALUES (?, ?, ?, ?)",
               poi.id, poi.type, poi.file, poi.name);
    for (const auto& plan : plans)
        insert(raw, "INSERT INTO tu_plan (id, idType, image, title_en) VALUES (?, ?, ?, ?)",
               plan.id, plan.type, plan.image, plan.title);
    // Banners have no id in the input; they are numbered from 1 in the order given.
    long long id = 1;
    for (const auto& banner : banners) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO tu_banner VALUES (?, ?)", -1, &s, nullptr);
        std::unique_ptr<sqlite3_stmt, Finaliser> statement(s);
        sqlite3_bind_int64(s, 1, id++);
        sqlite3_bind_text(s, 2, banner.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
    }
}

std::filesystem::path fresh_directory(const std::string& name) {
    // GoogleTest gives null here when no test is running, so this must be called from a test or
    // its fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("calvessa_art_" + std::to_string(::getpid()) + "_" +
                      std::string(info->test_suite_name()) + "_" + info->name() + "_" + name);
    // A second call with the same name in one test empties the directory again, so paths from the
    // first call then point at nothing. The process id and the test's name in the path keep tests
    // that run side by side apart.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace art_test
