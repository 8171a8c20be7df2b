#pragma once
// Content databases of a test's own: a copy of the shipped database with the test's rows
// written over it, so that what a test reads does not move when the city is edited.

#include "guide/shell/app.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

/// The text of a fixture file; a test fails when it is missing or empty.
[[nodiscard]] std::string fixture_text(const std::filesystem::path& file);

/// A copy of the shipped content database at `directory`/content.sqlite3 with `sql` run over
/// it in one transaction; with `refold`, the folded name indexes are built again for edited
/// names. A test fails when the SQL does.
std::filesystem::path shipped_content_with(const std::filesystem::path& directory,
                                           const std::string& sql, bool refold = false);

using DatabaseMaker = std::function<std::filesystem::path(const std::filesystem::path&)>;

/// Opens the file `make_database` makes in the documents directory as the app's database;
/// query failures go to the log.
[[nodiscard]] decltype(guide::shell::AppModules::open_database)
open_database_from(DatabaseMaker make_database);

/// The app's standard modules with `open_database_from(make_database)`.
[[nodiscard]] guide::shell::AppModules modules_with_database(DatabaseMaker make_database);

} // namespace testing_support
