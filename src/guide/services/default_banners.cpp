#include "guide/services/default_banners.hpp"

#include <nlohmann/json.hpp>

namespace guide::services {

std::vector<std::string> reset_default_banners(const Documents& documents) {
    if (!documents.write_table(nlohmann::json::array(), kDefaultBannersFileName))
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
