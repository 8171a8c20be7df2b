#pragma once
// What the guides screens work out from the guide data alone: which guides a language choice
// lists, how a row splits the name, the languages line, the detail's texts and the URLs that
// call or write to a guide. No display objects here, so the rules can be checked on their own.

#include "guide/content/selection_filter.hpp"
#include "guide/guides/guide_data.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace guide::guides {

/// The guides, in table order, who speak at least one language chosen in `chosen`.
[[nodiscard]] GuideTable filter_guides(const GuideTable& guides,
                                       const content::SelectionMap& chosen);

/// The names of `ids` in the interface language, in that order, joined by ", "; an id with no
/// entry in `languages` adds nothing.
[[nodiscard]] std::string languages_line(const std::vector<int>& ids,
                                         const LanguageTable& languages, std::string_view lang);

/// The two lines a row shows of a name.
struct NameLines {
    std::string first;
    std::string second;
};

/// The first two words of `name`, cut at single spaces: an empty word before a leading space
/// is dropped, empty words between adjacent spaces stay, words after the second are not shown.
[[nodiscard]] NameLines name_lines(std::string_view name);

/// The mail app's URL: "mailto:" and the address, every character that a mailto URL may not
/// carry as it is percent-encoded (an ordinary address comes out exactly as stored). None when
/// the text is not an address: one "@", a dot-atom local part, a domain of dotted labels.
[[nodiscard]] std::optional<std::string> mail_url(std::string_view email);

/// The texts of the detail's four blocks, in order: professional title, languages, e-mail,
/// telephone. `tr` looks up a translation key.
struct DetailTexts {
    std::string title;
    std::string languages;
    std::string email;
    std::string phone;
};

[[nodiscard]] DetailTexts detail_texts(const Guide& guide, const LanguageTable& languages,
                                       std::string_view lang,
                                       const std::function<std::string(std::string_view key)>& tr);

} // namespace guide::guides
