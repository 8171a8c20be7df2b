#pragma once
// Reads art sources once, by their path under the art folder.

#include <filesystem>
#include <map>
#include <string>

namespace tools::art {

class SourceCache {
public:
    explicit SourceCache(std::filesystem::path art_dir) : art_dir_(std::move(art_dir)) {}

    /// The text of `relative` under the art folder; throws naming the file when it is missing.
    const std::string& text(const std::string& relative);

    const std::filesystem::path& art_dir() const { return art_dir_; }

private:
    std::filesystem::path art_dir_;
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace tools::art
