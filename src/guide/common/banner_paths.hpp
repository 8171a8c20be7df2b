#pragma once
// Where a banner's picture is kept in each interface language. The art build writes one
// picture per language, its line translated; the English one keeps the plain name, so a
// picture made before banners spoke other languages still shows in English.

#include <array>
#include <string>
#include <string_view>

namespace guide::common {

inline constexpr std::array<std::string_view, 3> banner_languages{"en", "pt", "es"};
inline constexpr std::string_view banner_base_language = "en";

/// A banner's path in `language`: its folder gains the language's own folder (banners/a.png
/// in pt is banners/pt/a.png); in English, or for a path with no folder, the path itself.
[[nodiscard]] inline std::string localised_banner_path(std::string_view path,
                                                       std::string_view language) {
    const auto slash = path.rfind('/');
    if (language == banner_base_language || language.empty() || slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(0, slash + 1)) + std::string(language) + '/' +
           std::string(path.substr(slash + 1));
}

} // namespace guide::common
