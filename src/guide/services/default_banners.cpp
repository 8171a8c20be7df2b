#include "guide/services/default_banners.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

namespace guide::services {

namespace {

bool holds_exactly(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::string held(text.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return in.gcount() == static_cast<std::streamsize>(text.size()) &&
           held.compare(0, text.size(), text) == 0;
}

} // namespace

std::vector<std::string> reset_default_banners(const Documents& documents) {
    const nlohmann::json empty = nlohmann::json::array();
    // A file that already holds the empty list is left alone: writing it again, synced to
    // the disk, would cost every start a flush for the same bytes.
    if (holds_exactly(documents.directory() / kDefaultBannersFileName, empty.dump()))
        return {};
    if (!documents.write_table(empty, kDefaultBannersFileName))
        return {};
    std::vector<std::string> names;
    const nlohmann::json table = documents.read_table(kDefaultBannersFileName);
    if (table.is_array()) {
        for (const auto& entry : table) {
            if (entry.is_string())
                names.push_back(entry.get<std::string>());
        }
    }
    return names;
}

} // namespace guide::services
