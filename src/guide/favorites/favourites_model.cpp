/*
 * Turns the favourites table into the POIs to show: its keys become sorted ids, the catalogue
 * reads those POIs, and their distances are filled in before they are returned.
 */
#include "guide/favorites/favourites_model.hpp"

#include "guide/common/poi_distance.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace guide::favorites {

namespace {

/// The id a key stands for, when it is written exactly as the app writes one.
std::optional<std::int64_t> id_of(const std::string& key) {
    std::int64_t id = 0;
    const auto* const end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, id);
    // Writing the number back rejects other spellings: "07" parses to 7 but is written "7". So no
    // id can come from two keys.
    if (error != std::errc{} || stop != end || std::to_string(id) != key)
        return std::nullopt;
    return id;
}

} // namespace

std::vector<std::int64_t> listed_ids(const nlohmann::json& favoritos) {
    std::vector<std::int64_t> ids;
    if (!favoritos.is_object())
        return ids;
    for (const auto& [key, entry] : favoritos.items()) {
        // Only null or the boolean false drops a key; an entry of 0 or an empty text still lists
        // it.
        if (entry.is_null() || entry == false)
            continue;
        if (const auto id = id_of(key))
            ids.push_back(*id);
    }
    // Keys are visited in text order, where "10" comes before "9"; sorting puts the ids in numeric
    // order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<content::Poi> fetch_favourite_pois(const content::Catalogue& catalogue,
                                               const nlohmann::json& favoritos,
                                               const services::GpsPosition& from) {
    const auto ids = listed_ids(favoritos);
    if (ids.empty())
        return {};
    auto rows = catalogue.pois_with_ids(ids);
    common::set_distances(rows, from);
    return rows;
}

} // namespace guide::favorites
