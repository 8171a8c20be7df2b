// Checks a built content database against the contract the screens rely on; exits non-zero
// with one line per breach.

#include "content_checks.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Checks the Calvessa content database"};
    fs::path database;
    fs::path images;
    bool pictures_required = false;
    app.add_option("--db", database, "db.sqlite3 to check")->required()->check(CLI::ExistingFile);
    app.add_option("--images", images, "built image tree (assets/img) to look pictures up in");
    app.add_flag("--require-pictures", pictures_required,
                 "a missing picture is an error, not a warning");
    CLI11_PARSE(app, argc, argv);

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is wrapped before the result is examined, because SQLite usually hands one back
    // even when opening fails, and it still has to be closed. The failure branch below also reads
    // its message from that handle.
    const guide::content::Connection connection(raw);
    if (opened != SQLITE_OK) {
        std::cerr << "check_content_db: " << database.string() << ": " << sqlite3_errmsg(raw)
                  << '\n';
        return 1;
    }
    content_tools::CheckOptions options;
    // Without --images the root stays absent, so no file is looked up, but the spelling of picture
    // names is still checked.
    if (!images.empty()) {
        options.image_root = images;
    }
    options.pictures_required = pictures_required;
    const auto report = content_tools::check_content(connection.get(), options);
    // Until the art build exists every picture is missing: name a few, count the rest.
    constexpr std::size_t shown_warnings = 5;
    // At most five warnings are printed in full: with 12 of them, five lines appear and the
    // summary below gives 12.
    for (std::size_t i = 0; i < report.warnings.size() && i < shown_warnings; ++i) {
        std::cerr << "check_content_db: warning: " << report.warnings[i] << '\n';
    }
    if (!report.warnings.empty()) {
        std::cerr << "check_content_db: " << report.warnings.size()
                  << " picture(s) missing; not an error until the art build exists\n";
    }
    for (const auto& error : report.errors) {
        std::cerr << "check_content_db: error: " << error << '\n';
    }
    // Warnings leave the exit code at 0. With --require-pictures a missing file arrives among the
    // errors instead, and so fails the run.
    return report.errors.empty() ? 0 : 1;
}
