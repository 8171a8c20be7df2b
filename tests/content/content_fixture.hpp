#pragma once
// Small content databases that the tests build from the shipped schema and their own rows.

#include <filesystem>
#include <string>
#include <string_view>

namespace content_test {

/// The rows of the standard fixture (see content_fixture.cpp for what each row is for).
std::string_view fixture_rows();

/// A database file in the test's temporary directory, removed when the object goes.
class FixtureDatabase {
public:
    /// Runs the schema, then `rows`, then `after` (alterations); adds the folded indexes
    /// when `folded` is set.
    explicit FixtureDatabase(std::string_view rows = fixture_rows(), bool folded = true,
                             std::string_view after = {});
    ~FixtureDatabase();
    FixtureDatabase(const FixtureDatabase&) = delete;
    FixtureDatabase& operator=(const FixtureDatabase&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A fresh path in the test's temporary directory.
std::filesystem::path temporary_path(std::string_view stem);

} // namespace content_test
