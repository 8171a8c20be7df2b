#pragma once
// The tourist guides and the languages they speak: fixed data that ships with the app's code,
// not content of the database.

#include <string>
#include <string_view>
#include <vector>

namespace guide::guides {

/// One language a guide may speak, named in each content language.
struct GuideLanguage {
    int id = 0;
    std::string language_pt;
    std::string language_en;
    std::string language_fr;
    std::string language_es;

    /// The name in the interface language ("pt", "es"; anything else reads English).
    [[nodiscard]] const std::string& name(std::string_view lang) const;
};

/// One tourist guide.
struct Guide {
    /// Language ids, in the order the guide's languages are shown.
    std::vector<int> languages;
    /// The photo's file name in "assets/img/guides/guides_imgs/".
    std::string photo;
    /// First name and surname, separated by a space.
    std::string name;
    /// The professional title in each content language; may hold stored line breaks.
    std::string description_pt;
    std::string description_en;
    std::string description_es;
    std::string description_fr;
    /// The e-mail address, or empty when the guide gives none.
    std::string email;
    /// International form: a plus sign followed by digits.
    std::string phone;

    /// The professional title in the interface language ("pt", "es"; otherwise English).
    [[nodiscard]] const std::string& description(std::string_view lang) const;
};

using LanguageTable = std::vector<GuideLanguage>;
using GuideTable = std::vector<Guide>;

/// The six languages of the picker, in the picker's order.
[[nodiscard]] const LanguageTable& guide_languages();

/// The four guides, in the order the list shows them.
[[nodiscard]] const GuideTable& guides_list();

/// Where the guides' photos are.
inline constexpr const char* kGuidePhotoFolder = "assets/img/guides/guides_imgs/";

} // namespace guide::guides
