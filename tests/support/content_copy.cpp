/*
 * Gives a test its own copy of the content database, edited by SQL, and plugs it into the app's
 * modules. The maker function is wrapped in the open_database hook and runs when that hook is
 * called, with the documents directory of the app's device. SQL errors become test failures, and
 * the path is still returned.
 */
#include "support/content_copy.hpp"

#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/content/folded_indexes.hpp"
#include "guide/content/sqlite_handles.hpp"
#include "guide/services/log.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <utility>

namespace fs = std::filesystem;

namespace testing_support {

std::string fixture_text(const fs::path& file) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_FALSE(text.empty()) << file;
    return text;
}

fs::path shipped_content_with(const fs::path& directory, const std::string& sql, bool refold) {
    const fs::path copy = directory / "content.sqlite3";
    // This throws outside the try below, so a missing directory ends the call instead of being
    // reported as failed SQL.
    fs::copy_file(fs::path(CALVESSA_TEST_RESOURCES) / "assets/db/db.sqlite3", copy,
                  fs::copy_options::overwrite_existing);
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(copy.c_str(), &raw), SQLITE_OK);
    const guide::content::Connection connection(raw);
    try {
        // The SQL is pasted between BEGIN and COMMIT, so its last statement must end with a
        // semicolon; an empty string commits nothing.
        guide::content::execute(raw, "BEGIN;" + sql + "COMMIT;");
        if (refold)
            guide::content::build_folded_indexes(raw);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the fixture's SQL failed: " << error.what();
    }
    return copy;
}

decltype(guide::shell::AppModules::open_database) open_database_from(DatabaseMaker make_database) {
    return [make = std::move(make_database)](guide::shell::App& app) {
        return std::make_shared<guide::content::DB>(
            make(app.device().documents_dir()), app.app_lang(),
            [](std::string_view line) { guide::services::log(line); });
    };
}

guide::shell::AppModules modules_with_database(DatabaseMaker make_database) {
    auto modules = guide::app_modules();
    modules.open_database = open_database_from(std::move(make_database));
    return modules;
}

} // namespace testing_support
