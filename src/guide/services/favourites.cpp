#include "guide/services/favourites.hpp"

#include "guide/services/log.hpp"

#include <string>
#include <utility>

namespace guide::services {

Favourites::Favourites(Documents documents) : documents_(std::move(documents)) {
    TableRead read = documents_.read_table_checked(kFavouritesFileName);
    // An array is a table but holds no ids: it is not a favourites file, so it is treated as
    // one that cannot be read.
    if (read.state == TableRead::State::read && !read.table.is_object())
        read = {nlohmann::json::object(), TableRead::State::unreadable};
    table_ = std::move(read.table);
    unreadable_file_in_place_ = read.state == TableRead::State::unreadable;
}

bool Favourites::is_favourite(std::int64_t poi_id) const {
    const auto entry = table_.find(std::to_string(poi_id));
    return entry != table_.end() && entry->is_boolean() && entry->get<bool>();
}

bool Favourites::save() {
    if (unreadable_file_in_place_) {
        // The file may hold marks that a later version, or a person, can still recover.
        const auto kept = documents_.keep_aside(kFavouritesFileName);
        if (!kept)
            return false;
        unreadable_file_in_place_ = false;
        if (!kept->empty()) {
            log("The favourites file " + (documents_.directory() / kFavouritesFileName).string() +
                " could not be read; it is kept as " + *kept);
        }
    }
    return documents_.write_table(table_, kFavouritesFileName);
}

bool Favourites::set_favourite(std::int64_t poi_id, bool favourite) {
    table_[std::to_string(poi_id)] = favourite;
    return save();
}

bool Favourites::toggle(std::int64_t poi_id) {
    const bool now_favourite = !is_favourite(poi_id);
    set_favourite(poi_id, now_favourite);
    return now_favourite;
}

} // namespace guide::services
