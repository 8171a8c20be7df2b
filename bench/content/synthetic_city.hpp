#pragma once
// A synthetic Calvessa of any size, with the shipped schema: names mixing accents, capital
// accents, apostrophes and repeats, spread over every subcategory, for scale benchmarks and
// for comparing the indexed statements with the statements as written.

#include <cstdint>
#include <filesystem>

namespace synthetic {

struct CityOptions {
    int poi_count = 10'000;
    std::uint32_t seed = 20240517;
    /// Adds the folded name indexes that the content build adds.
    bool folded_indexes = true;
};

/// Writes a new database at `file` (replacing one that is there). Throws std::runtime_error
/// with SQLite's message on failure.
void make_city(const std::filesystem::path& file, const CityOptions& options);

/// A resource tree at `dir` (made afresh) with the pictures, fonts and map of `shipped`, linked,
/// and a synthetic city as its database. Returns the database's path.
std::filesystem::path make_city_resources(const std::filesystem::path& shipped,
                                          const std::filesystem::path& dir,
                                          const CityOptions& options);

} // namespace synthetic
