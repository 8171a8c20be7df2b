/*
 * Lets a test load and save favourites in a real directory while chosen file calls fail. Objects
 * from open() share one faulty file system, so a fault planned or healed later reaches those
 * already open. The checks look at the directory itself, so they neither trip a planned fault nor
 * add to the recorded calls.
 */
#pragma once
// A favourites file in a fresh directory, read and written through a file system that a test
// can make fail, with what was logged.

#include "faulty_file_system.hpp"
#include "guide/services/documents.hpp"
#include "guide/services/favourites.hpp"
#include "log_capture.hpp"
#include "temporary_directory.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace guide::services::testing {

class FavouritesFile : public ::testing::Test {
protected:
    TemporaryDirectory directory;
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
    LogCapture log;

    [[nodiscard]] Favourites open() const { return Favourites(Documents(directory.path(), files)); }
    [[nodiscard]] nlohmann::json saved() const {
        // Broken JSON gives a discarded value instead of an exception, so a comparison fails and
        // the test goes on.
        return nlohmann::json::parse(directory.read("favoritos"), nullptr,
                                     /*allow_exceptions=*/false);
    }
    [[nodiscard]] bool exists(const std::string& name) const {
        return std::filesystem::exists(directory.path() / name);
    }
    [[nodiscard]] std::size_t temporary_files() const {
        std::size_t count = 0;
        // The leading dot separates temporary files from favoritos.unreadable, which is meant to
        // stay.
        for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
            count += entry.path().filename().string().starts_with(".favoritos.") ? 1 : 0;
        return count;
    }
    [[nodiscard]] std::size_t lines_mentioning(std::string_view part) const {
        return static_cast<std::size_t>(
            std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
                return line.find(part) != std::string::npos;
            }));
    }
};

} // namespace guide::services::testing
