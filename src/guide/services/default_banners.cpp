#include "guide/services/default_banners.hpp"

#include <nlohmann/json.hpp>

namespace guide::services {

namespace {

// Reads no more than the text's own size: anything else (larger, a FIFO, a device) is
// simply not it, and is replaced.
bool holds_exactly(const Documents& documents, std::string_view file_name,
                   const std::string& text) {
    const FileRead file = documents.read_file(file_name, text.size());
    return file.contents == text;
}

} // namespace

std::vector<std::string> reset_default_banners(const Documents& documents) {
    const nlohmann::json empty = nlohmann::json::array();
    // A file that already holds the empty list is left alone: writing it again, synced to
    // the disk, would cost every start a flush for the same bytes.
    if (holds_exactly(documents, kDefaultBannersFileName, empty.dump()))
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
