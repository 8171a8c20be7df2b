// Builds the content database from the schema and the per-table SQL files under content/:
// runs them statement by statement (reporting file and line of a failing one), adds the
// folded name indexes, and replaces the output file only once everything succeeded.

#include "guide/content/folded_indexes.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using guide::content::Connection;
using guide::content::execute;
using guide::content::Statement;

namespace {

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs every statement of a script, so that a failure can name its line.
void run_script(sqlite3* connection, const fs::path& file) {
    const std::string script = read_file(file);
    const char* next = script.c_str();
    const char* const begin = next;
    while (*next != '\0') {
        const char* const start = next;
        sqlite3_stmt* raw = nullptr;
        const int prepared = sqlite3_prepare_v2(connection, start, -1, &raw, &next);
        const Statement statement(raw);
        const auto line = 1 + std::count(begin, start + std::strspn(start, " \t\r\n"), '\n');
        if (prepared != SQLITE_OK) {
            throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " +
                                     sqlite3_errmsg(connection));
        }
        if (!statement) {
            continue; // only blanks or comments were left
        }
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (stepped != SQLITE_DONE) {
            throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " +
                                     sqlite3_errmsg(connection));
        }
    }
}

void build(const fs::path& schema, const fs::path& data_dir, const fs::path& output) {
    std::vector<fs::path> data_files;
    for (const auto& entry : fs::directory_iterator(data_dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql") {
            data_files.push_back(entry.path());
        }
    }
    std::sort(data_files.begin(), data_files.end());
    if (data_files.empty()) {
        throw std::runtime_error(data_dir.string() + ": no .sql data files");
    }

    fs::create_directories(output.parent_path());
    fs::path partial = output;
    partial += ".partial";
    fs::remove(partial);
    try {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(partial.c_str(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const Connection connection(raw);
        if (opened != SQLITE_OK) {
            throw std::runtime_error(partial.string() + ": " + sqlite3_errmsg(raw));
        }
        // 16 KiB pages hold whole POI rows of the category-clustered copy (a WITHOUT ROWID
        // table) on their leaf pages; with 4 KiB pages rows over about 1 KB spill to overflow.
        execute(connection.get(),
                "PRAGMA page_size = 16384; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        execute(connection.get(), "BEGIN");
        run_script(connection.get(), schema);
        for (const auto& file : data_files) {
            run_script(connection.get(), file);
        }
        guide::content::build_folded_indexes(connection.get());
        execute(connection.get(), "COMMIT");
        execute(connection.get(), "VACUUM");
    } catch (...) {
        // The connection is closed by now; leave no half-built file behind.
        fs::remove(partial);
        throw;
    }
    fs::rename(partial, output);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the Calvessa content database from content/"};
    fs::path schema;
    fs::path data_dir;
    fs::path output;
    app.add_option("--schema", schema, "schema.sql")->required()->check(CLI::ExistingFile);
    app.add_option("--data", data_dir, "directory of per-table .sql files")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--output", output, "database file to write")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        build(schema, data_dir, output);
    } catch (const std::exception& error) {
        std::cerr << "build_content_db: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
