#include "guide/services/favourites.hpp"

#include "guide/services/log.hpp"

#include <string>
#include <utility>

namespace guide::services {
namespace {

// An array is a table but holds no ids: it is not a favourites file, so it is treated as one
// that cannot be read.
TableRead read_favourites(const Documents& documents) {
    TableRead read = documents.read_table_checked(kFavouritesFileName);
    if (read.state == TableRead::State::read && !read.table.is_object())
        read = {nlohmann::json::object(), TableRead::State::unreadable, read.stamp};
    return read;
}

} // namespace

Favourites::Favourites(Documents documents) : documents_(std::move(documents)) {
    TableRead read = read_favourites(documents_);
    table_ = std::move(read.table);
    read_stamp_ = read.stamp;
}

bool Favourites::is_favourite(std::int64_t poi_id) const {
    const auto entry = table_.find(std::to_string(poi_id));
    return entry != table_.end() && entry->is_boolean() && entry->get<bool>();
}

nlohmann::json Favourites::with_unsaved(nlohmann::json table) const {
    for (const auto& [key, favourite] : unsaved_)
        table[key] = favourite;
    return table;
}

bool Favourites::save() {
    if (!documents_.kept())
        return false;
    // Another window reads and writes the same file under the same lock, so neither writes
    // over a mark the other saved in between.
    const auto lock = documents_.lock(kFavouritesFileName);
    const TableRead now = read_favourites(documents_);
    nlohmann::json base = nlohmann::json::object();
    if (now.state == TableRead::State::read) {
        base = now.table;
    } else if (now.state == TableRead::State::unreadable) {
        // What this window read before is the best table there is. The file itself may hold
        // marks that a later version, or a person, can still recover, unless it is the very
        // file this window wrote last (it failed to read again, as a disk may).
        base = table_;
    }
    if (now.state == TableRead::State::unreadable && now.stamp != written_stamp_) {
        const auto kept = documents_.keep_aside(kFavouritesFileName);
        if (!kept)
            return false;
        if (!kept->empty()) {
            log("The favourites file " + (documents_.directory() / kFavouritesFileName).string() +
                " could not be read" + (now.why.empty() ? "" : " (it " + now.why + ")") +
                "; it is kept as " + *kept);
        }
    }
    table_ = with_unsaved(std::move(base));
    if (!documents_.write_table(table_, kFavouritesFileName))
        return false;
    unsaved_.clear();
    read_stamp_ = documents_.stamp(kFavouritesFileName);
    written_stamp_ = read_stamp_;
    return true;
}

bool Favourites::set_favourite(std::int64_t poi_id, bool favourite) {
    const std::string key = std::to_string(poi_id);
    table_[key] = favourite;
    unsaved_[key] = favourite;
    const bool saved = save();
    if (!saved && !failing_ && on_save_failure_)
        on_save_failure_();
    failing_ = !saved;
    return saved;
}

bool Favourites::toggle(std::int64_t poi_id) {
    const bool now_favourite = !is_favourite(poi_id);
    set_favourite(poi_id, now_favourite);
    return now_favourite;
}

bool Favourites::refresh() {
    const auto stamp = documents_.stamp(kFavouritesFileName);
    if (stamp == read_stamp_)
        return false;
    const TableRead now = read_favourites(documents_);
    read_stamp_ = now.stamp;
    if (now.state != TableRead::State::read)
        return false; // what is shown stays; the next save deals with the file
    nlohmann::json table = with_unsaved(now.table);
    if (table == table_)
        return false;
    table_ = std::move(table);
    return true;
}

} // namespace guide::services
