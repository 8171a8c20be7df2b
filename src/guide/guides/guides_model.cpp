/*
 * Works out from the guide and language tables which guides a language choice lists and what
 * strings the guides screens show. The functions keep no state: each builds its result from its
 * arguments alone, so no order of calls matters. detail_texts leans on languages_line for one of
 * its blocks, while mail_url sends the two halves of an address through separate checks before it
 * encodes a single byte.
 */
#include "guide/guides/guides_model.hpp"

#include "guide/common/stored_text.hpp"

#include <algorithm>
#include <cctype>

namespace guide::guides {

namespace {

// A language absent from the map counts the same as one stored as false.
bool chosen_language(const content::SelectionMap& chosen, int id) {
    const auto found = chosen.find(id);
    return found != chosen.end() && found->second;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_alnum(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The characters of an address's local part that RFC 5322 allows unquoted (atext).
bool is_atext(char c) {
    // Bytes from 0x80 up belong to UTF-8 letters and are let through; without the cast a signed
    // char would make them negative and the comparison would fail.
    if (is_alnum(c) || static_cast<unsigned char>(c) >= 0x80)
        return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// What a mailto URL carries as it is (RFC 6068: unreserved and "some-delims").
bool mailto_safe(char c) {
    return is_alnum(c) || std::string_view("-._~!$'()*+,;:@").find(c) != std::string_view::npos;
}

bool dot_atom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.' ||
        text.find("..") != std::string_view::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || is_atext(c); });
}

bool domain_name(std::string_view domain) {
    if (domain.find('.') == std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The condition admits start == size so that a trailing dot yields an empty last label and is
    // refused: "a.pt." ends with start at 5, its size. Without a further dot, end is the size and
    // start moves past it, which ends the loop.
    while (start <= domain.size()) {
        const auto end = std::min(domain.find('.', start), domain.size());
        const auto label = domain.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(),
                         [](char c) { return is_alnum(c) || c == '-'; }))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// With nothing chosen no guide matches and the result is empty, not the full table.
GuideTable filter_guides(const GuideTable& guides, const content::SelectionMap& chosen) {
    GuideTable shown;
    for (const auto& guide : guides)
        if (std::any_of(guide.languages.begin(), guide.languages.end(),
                        [&](int id) { return chosen_language(chosen, id); }))
            shown.push_back(guide);
    return shown;
}

std::string languages_line(const std::vector<int>& ids, const LanguageTable& languages,
                           std::string_view lang) {
    std::string line;
    for (const int id : ids) {
        const auto entry = std::find_if(languages.begin(), languages.end(),
                                        [id](const auto& language) { return language.id == id; });
        if (entry == languages.end())
            continue;
        if (!line.empty())
            line += ", ";
        line += entry->name(lang);
    }
    return line;
}

NameLines name_lines(std::string_view name) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        const auto space = name.find(' ', start);
        const auto word =
            name.substr(start, space == std::string_view::npos ? name.npos : space - start);
        // " Ana Rita" gives "Ana" and "Rita", since only an empty word at the very start is
        // dropped. "Ana  Rita", with two spaces, gives "Ana" and an empty second line.
        if (!(word.empty() && start == 0 && space == 0))
            words.push_back(word);
        if (space == std::string_view::npos || words.size() >= 2)
            break;
        start = space + 1;
    }
    NameLines lines;
    if (!words.empty())
        lines.first = words[0];
    if (words.size() > 1)
        lines.second = words[1];
    return lines;
}

std::optional<std::string> mail_url(std::string_view email) {
    const auto at = email.find('@');
    if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    const auto local = email.substr(0, at);
    const auto domain = email.substr(at + 1);
    if (!dot_atom(local) || !domain_name(domain))
        return std::nullopt;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "mailto:";
    for (const char c : email) {
        if (mailto_safe(c)) {
            url += c;
        } else {
            // The unsigned byte keeps both hex indexes within 0 to 15. A "%" in the address is
            // itself encoded, as "%25", and "é" in UTF-8 becomes "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return url;
}

DetailTexts detail_texts(const Guide& guide, const LanguageTable& languages, std::string_view lang,
                         const std::function<std::string(std::string_view key)>& tr) {
    // Only an empty e-mail gets a replacement text; an empty telephone leaves the bare "Tel: ".
    return {
        .title = common::stored_line_breaks(guide.description(lang)),
        .languages = tr("Languages") + ": " + languages_line(guide.languages, languages, lang),
        .email = "E-mail: " + (guide.email.empty() ? tr("Not Specified") : guide.email),
        .phone = "Tel: " + guide.phone,
    };
}

} // namespace guide::guides
