#include "guide/services/documents.hpp"

#include "guide/services/file_io.hpp"
#include "guide/services/log.hpp"

#include <string>
#include <utility>

namespace guide::services {

Documents::Documents(std::filesystem::path directory, std::function<void()> on_replaced)
    : directory_(std::move(directory)), on_replaced_(std::move(on_replaced)) {}

bool Documents::write_table(const nlohmann::json& table, std::string_view file_name) const {
    if (!kept())
        return false;
    const std::filesystem::path path = directory_ / file_name;
    // Replacing bad UTF-8 instead of throwing: a stray byte in a name must not cost the
    // user the whole table.
    const std::string text = table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto failure = write_file_atomically(path, text)) {
        log("Could not save " + path.string() + " (" + failure->step +
            " failed: " + failure->error.message() + "); the previous file is kept");
        return false;
    }
    if (on_replaced_)
        on_replaced_();
    return true;
}

nlohmann::json Documents::read_table(std::string_view file_name) const {
    if (!kept())
        return nlohmann::json::object();
    const auto text = read_whole_file(directory_ / file_name);
    if (!text)
        return nlohmann::json::object();
    nlohmann::json table = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object() && !table.is_array())
        return nlohmann::json::object();
    return table;
}

} // namespace guide::services
