#pragma once
// A small content database with the picture columns the art build reads.

#include <filesystem>
#include <string>
#include <vector>

namespace art_test {

struct PoiRow {
    long long id;
    long long type;
    const char* file; ///< nullptr for NULL
    const char* name;
};
struct PlanRow {
    long long id;
    long long type;
    const char* image;
    const char* title;
};

/// Writes a database at `file` with tu_poi, tu_plan and tu_banner holding these rows.
void write_test_database(const std::filesystem::path& file, const std::vector<PoiRow>& pois,
                         const std::vector<PlanRow>& plans,
                         const std::vector<std::string>& banners);

/// A fresh empty directory under the test temp folder, named after the process and the running
/// test, so that two build trees running their tests at once do not share it.
std::filesystem::path fresh_directory(const std::string& name);

} // namespace art_test
