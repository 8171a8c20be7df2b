#pragma once
// Illustrated photos and banners: a subject per place, drawn from the scene pieces and
// varied per picture.

#include "picture.hpp"
#include "source_cache.hpp"

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

/// A text in each language it is written in ("en" always).
using Lines = std::map<std::string, std::string, std::less<>>;

/// A fictional local business that a banner advertises.
struct Business {
    std::string name;   ///< a proper name, the same in every language
    Lines lines;        ///< its advertising line by language
    std::string emblem; ///< glyph source under art/, drawn at the banner's left

    /// The line in `language`, or in English when it has none there.
    const std::string& line(std::string_view language) const;
};

/// A catalogue's line: one English text, or an object of texts by language with "en".
Lines read_lines(const nlohmann::json& value, std::string_view where);

/// Builds photos from art/scenes/catalogue.json and the scene pieces it names. The same
/// name always gives the same picture; different names give different time of day,
/// palette, skyline and composition.
class SceneBuilder {
public:
    SceneBuilder(SourceCache& sources, Vars palette, double stroke_pt);

    /// A POI's photo: the subject its subcategory and name call for, its name on the sign.
    Picture poi_photo(std::string path, long long poi_type, std::string_view name) const;
    /// A route's picture: the subject its title calls for, with the route drawn over it.
    Picture route_photo(std::string path, std::string_view name) const;
    /// A person's picture (personalities and tourist guides), before the place their words
    /// (`name`: name and introduction) speak of.
    Picture portrait(std::string path, std::string_view name) const;
    /// The subject a POI's photo shows.
    std::string poi_subject(long long poi_type, std::string_view name) const;
    /// A photo of one subject of the scene pieces, with no name on it.
    Picture subject_photo(std::string path, std::string_view subject, std::string_view seed) const;
    /// An advert of the business the file name names ("banner_cafe_opera.png" -> "Cafe
    /// Opera"), its line and emblem chosen by the words of the name.
    Picture banner(std::string path, std::string_view seed, std::string_view language) const;

    /// The business a banner file name advertises.
    Business business_for_file(std::string_view file) const;
    /// An advert of the given business.
    Picture banner_for(std::string path, const Business& business, std::string_view seed,
                       std::string_view language) const;

    double photo_width() const { return photo_w_; }
    double photo_height() const { return photo_h_; }

private:
    /// A scene of one subject from the scene pieces, with `overlays` (sources) drawn over it.
    Picture subject_scene(std::string path, std::string_view subject, std::string_view sign,
                          const std::vector<std::string>& overlays, std::string_view seed,
                          const std::string& group) const;
    struct SubjectRule {
        std::vector<long long> types; ///< empty: any
        std::vector<std::string> words;
        std::string subject;
    };
    static std::string first_match(const std::vector<SubjectRule>& rules, long long type,
                                   std::string_view text, const std::string& fallback);

    SourceCache& sources_;
    Vars palette_;
    double stroke_pt_;
    double photo_w_ = 300;
    double photo_h_ = 200;
    double banner_w_ = 320;
    double banner_h_ = 60;
    std::vector<SubjectRule> poi_rules_, route_rules_, person_rules_;
    std::map<long long, std::string> type_subjects_;
    std::string default_subject_, route_subject_, person_subject_;
    std::map<std::string, int, std::less<>> redraws_; ///< file name -> how often redrawn
    std::string route_overlay_;
    std::vector<std::string> portraits_;
    std::vector<std::string> banner_layouts_;
    std::vector<Business> businesses_;
    struct BannerKind {
        std::vector<std::string> words;
        Lines lines;
        std::string emblem;
    };
    std::vector<BannerKind> banner_kinds_;
    std::vector<std::string> banner_prefixes_;
};

} // namespace tools::art
