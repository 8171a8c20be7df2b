#pragma once
// The pictures that the content database names.

#include "picture.hpp"
#include "scene_builder.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tools::art {

/// A picture named by one row of the content database.
struct ContentPicture {
    enum class Kind { PoiPhoto, RoutePhoto, PersonalityPhoto, Banner };
    Kind kind;
    std::string path;            ///< under the resource tree, e.g. assets/img/spots/pois_imgs/x.jpg
    long long poi_type = 0;      ///< the POI's subcategory, for its scene
    std::string name;            ///< the row's English name, for variety
    std::string language = "en"; ///< a banner's language
};

/// Names that begin with this are deliberately missing pictures: they are never drawn.
inline constexpr std::string_view deliberately_missing_prefix = "missing_";

/// Every picture the database names (POI photos, plan pictures, banners in each language),
/// each path once,
/// leaving out deliberately missing names and "no_pic.png" (the manifest makes those).
/// Throws when the database cannot be read or a name is not a plain .png/.jpg file name,
/// since such a name would point outside its folder.
std::vector<ContentPicture> read_content_pictures(const std::filesystem::path& database);

/// The active POIs, routes and personalities that have no picture of their own: no name,
/// a deliberately missing one, the fallback, or a name another active row also gives. One
/// line each, naming the row.
std::vector<std::string> rows_without_own_picture(const std::filesystem::path& database);

/// The picture drawn for one database name.
Picture make_content_picture(const ContentPicture& wanted, const SceneBuilder& scenes);

} // namespace tools::art
