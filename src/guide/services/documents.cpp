#include "guide/services/documents.hpp"

#include "guide/services/log.hpp"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace guide::services {
namespace {

// The deepest nesting of arrays and objects in JSON text, counted without parsing, so that
// a file built to be deep is refused before a recursive structure is made of it. Brackets in
// strings do not count; for text that is not JSON the figure means nothing, but the parser
// then refuses it anyway.
bool nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Documents::Documents(std::filesystem::path directory, std::shared_ptr<FileSystem> files,
                     std::function<void()> on_replaced)
    : directory_(std::move(directory)), files_(std::move(files)),
      on_replaced_(std::move(on_replaced)) {}

bool Documents::write_table(const nlohmann::json& table, std::string_view file_name) const {
    if (!kept())
        return false;
    const std::filesystem::path path = directory_ / file_name;
    // Replacing bad UTF-8 instead of throwing: a stray byte in a name must not cost the
    // user the whole table.
    const std::string text = table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const auto failure = write_file_atomically(path, text, *files_)) {
        log("Could not save " + path.string() + " (" + failure->step +
            " failed: " + failure->error.message() + "); the previous file is kept");
        return false;
    }
    if (on_replaced_)
        on_replaced_();
    return true;
}

TableRead Documents::read_table_checked(std::string_view file_name) const {
    if (!kept())
        return {nlohmann::json::object(), TableRead::State::missing};
    const FileRead file = read_whole_file(directory_ / file_name, *files_);
    if (!file.contents) {
        return {nlohmann::json::object(),
                file.missing() ? TableRead::State::missing : TableRead::State::unreadable};
    }
    if (nests_deeper_than(*file.contents, kMaxTableNesting))
        return {nlohmann::json::object(), TableRead::State::unreadable};
    nlohmann::json table =
        nlohmann::json::parse(*file.contents, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object() && !table.is_array())
        return {nlohmann::json::object(), TableRead::State::unreadable};
    return {std::move(table), TableRead::State::read};
}

nlohmann::json Documents::read_table(std::string_view file_name) const {
    return read_table_checked(file_name).table;
}

std::optional<std::string> Documents::keep_aside(std::string_view file_name) const {
    const std::filesystem::path from = directory_ / file_name;
    const std::string base = std::string(file_name) + ".unreadable";
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string name = copy == 1 ? base : base + "." + std::to_string(copy);
        if (files_->rename_no_replace(from.c_str(), (directory_ / name).c_str()) == 0) {
            files_->sync_directory(directory_.c_str());
            return name;
        }
        if (errno == ENOENT && copy == 1)
            return std::string(); // gone meanwhile: nothing left to keep
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
    }
    const std::error_code error(errno, std::generic_category());
    log("Could not keep " + from.string() + " aside (" + error.message() +
        "); it is left as it is and not saved over");
    return std::nullopt;
}

} // namespace guide::services
