/*
 * Reads and replaces whole JSON tables in one directory, sending its file operations through the
 * shared FileSystem object. A read passes from a size-limited byte read to a nesting scan, then to
 * the parser, and each result carries the stamp of the file version it came from. A write turns
 * the table into text and hands it to the atomic replace, which leaves a hidden temporary file
 * behind if it is killed midway; the sweep here recognises those by name, age and lock. Writing
 * takes no lock itself, so a caller that reads, changes and writes back must hold the one from
 * lock() throughout, as Favourites::save does.
 */
#include "guide/services/documents.hpp"

#include "guide/services/log.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <span>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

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
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and expose the brackets behind it to the count.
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
            // The limit itself is still allowed: with limit 1, "[]" passes and "[[" returns true
            // at its second bracket.
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The names write_file_atomically gives its temporary files: "." + a table's name + "." and
// six characters from mkostemp.
constexpr std::string_view kProbeName = ".probe";

// Nine is the shortest possible match: two dots, six random characters and a table name of one.
// For ".favoritos.Ab12Cd" (17 characters) the suffix is ".Ab12Cd" and the 9 characters from index
// 1 give "favoritos", which must be in `tables`. Probe files match without being listed there.
bool is_temporary_name(std::string_view name, std::span<const std::string_view> tables) {
    if (name.size() < 9 || name.front() != '.')
        return false;
    const auto suffix = name.substr(name.size() - 7);
    if (suffix.front() != '.')
        return false;
    for (const char c : suffix.substr(1)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            return false;
    }
    const auto table = name.substr(1, name.size() - 8);
    return table == kProbeName.substr(1) || std::find(tables.begin(), tables.end(), table) != tables.end();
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
    // Runs only once the rename has succeeded, so the callback finds the new content in place.
    if (on_replaced_)
        on_replaced_();
    return true;
}

TableRead Documents::read_table_checked(std::string_view file_name) const {
    if (!kept())
        return {nlohmann::json::object(), TableRead::State::missing};
    const FileRead file = read_file(file_name, kMaxTableBytes);
    if (!file.contents) {
        if (file.missing())
            return {nlohmann::json::object(), TableRead::State::missing};
        // A file that could not even be opened still has a version, by name.
        return {nlohmann::json::object(), TableRead::State::unreadable,
                file.stamp ? file.stamp : stamp(file_name),
                read_failure_text(file.error, kMaxTableBytes)};
    }
    if (nests_deeper_than(*file.contents, kMaxTableNesting))
        return {nlohmann::json::object(), TableRead::State::unreadable, file.stamp};
    // With exceptions off, bad JSON comes back as a discarded value, which is neither object nor
    // array, so the next check refuses it together with bare values such as 42.
    nlohmann::json table =
        nlohmann::json::parse(*file.contents, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object() && !table.is_array())
        return {nlohmann::json::object(), TableRead::State::unreadable, file.stamp};
    return {std::move(table), TableRead::State::read, file.stamp};
}

FileRead Documents::read_file(std::string_view file_name, std::size_t limit) const {
    // Having no directory is reported as ENOENT, so FileRead::missing() is true and callers treat
    // it like a first run.
    if (!kept())
        return {std::nullopt, std::make_error_code(std::errc::no_such_file_or_directory)};
    return read_whole_file(directory_ / file_name, *files_, limit);
}

std::optional<FileStamp> Documents::stamp(std::string_view file_name) const {
    struct stat about {};
    if (!kept() || files_->status_of((directory_ / file_name).c_str(), &about) != 0)
        return std::nullopt;
    return stamp_of(about);
}

std::unique_ptr<FileLock> Documents::lock(std::string_view file_name) const {
    if (!kept())
        return nullptr;
    // The lock sits on a separate file because each save renames a new inode over the table; a
    // lock on the table itself would stay with the replaced inode and no longer keep others out.
    // The result can be non-null and still not held.
    return std::make_unique<FileLock>(*files_, directory_ / (std::string(file_name) + ".lock"));
}

int Documents::remove_stale_temporary_files(std::span<const std::string_view> tables,
                                            double older_than_s) const {
    if (!kept())
        return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    for (const std::string& name : files_->list_directory(directory_.c_str())) {
        if (!is_temporary_name(name, tables))
            continue;
        const std::filesystem::path path = directory_ / name;
        struct stat about {};
        if (files_->status_of(path.c_str(), &about) != 0 || !S_ISREG(about.st_mode))
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(about.st_mtim.tv_sec);
        // The age test also covers the short gap in which a new save has created its temporary
        // file but not yet locked it. A modification time in the future gives a negative age, so
        // such a file stays for any limit of zero or more.
        if (std::chrono::duration<double>(now - modified).count() < older_than_s)
            continue;
        // A save under way holds the lock on its temporary file; a save cut short by a kill
        // or a crash holds nothing any more.
        const int fd = files_->open_for_reading(path.c_str());
        if (fd < 0)
            continue;
        // Any failure to take the lock counts as live, so a file is deleted only when this sweep
        // holds its lock; closing the descriptor releases it.
        const bool live = files_->try_lock(fd) != 0;
        if (!live && files_->unlink(path.c_str()) == 0)
            ++removed;
        files_->close(fd);
    }
    if (removed > 0) {
        log("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
            " that interrupted saves left in " + directory_.string());
    }
    return removed;
}

// Tries a real creation instead of reading permission bits, so a read-only mount or a full disk
// can show up too. A probe left by a crash here is picked up by the stale file sweep.
std::optional<std::error_code> Documents::unwritable() const {
    if (!kept())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    const std::string pattern = (directory_ / (std::string(kProbeName) + ".XXXXXX")).string();
    // mkostemp overwrites the X characters in place, so it needs a writable, null-terminated
    // buffer, which afterwards holds the real name for the unlink.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = files_->create_temporary(name.data());
    if (fd < 0)
        return std::error_code(errno, std::generic_category());
    files_->close(fd);
    files_->unlink(name.data());
    return std::nullopt;
}

// Missing and unreadable look the same here; a caller that will save over the file needs
// read_table_checked to tell them apart.
nlohmann::json Documents::read_table(std::string_view file_name) const {
    return read_table_checked(file_name).table;
}

// Needs a kept directory, which the caller checks first. Names are tried in order,
// "favoritos.unreadable", then "favoritos.unreadable.2", up to ".999", and the rename refuses to
// replace an existing one.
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
        // Only a name already taken moves on to the next number; any other error would recur for
        // each name, so the loop stops with errno still set for the log line below.
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
    }
    const std::error_code error(errno, std::generic_category());
    log("Could not keep " + from.string() + " aside (" + error.message() +
        "); it is left as it is and not saved over");
    return std::nullopt;
}

} // namespace guide::services
