#include "guide/services/favourites.hpp"

#include <string>
#include <utility>

namespace guide::services {

Favourites::Favourites(Documents documents)
    : documents_(std::move(documents)), table_(documents_.read_table(kFavouritesFileName)) {
    // An array is a table but holds no ids; start afresh rather than mix the two.
    if (!table_.is_object())
        table_ = nlohmann::json::object();
}

bool Favourites::is_favourite(std::int64_t poi_id) const {
    const auto entry = table_.find(std::to_string(poi_id));
    return entry != table_.end() && entry->is_boolean() && entry->get<bool>();
}

bool Favourites::set_favourite(std::int64_t poi_id, bool favourite) {
    table_[std::to_string(poi_id)] = favourite;
    return documents_.write_table(table_, kFavouritesFileName);
}

bool Favourites::toggle(std::int64_t poi_id) {
    const bool now_favourite = !is_favourite(poi_id);
    set_favourite(poi_id, now_favourite);
    return now_favourite;
}

} // namespace guide::services
