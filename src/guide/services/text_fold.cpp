/*
 * Folds accented UTF-8 text in three separate ways, each returning a new string. ucaseACC swaps
 * byte sequences throughout a copy, so bytes that form no character pass through it. stripAccents
 * and search_fold walk the text with for_each_character, which drops stray bytes, and map one
 * character at a time: the first looks it up in a table and keeps its case, the second works out
 * its code point and lower-cases as well.
 */
#include "guide/services/text_fold.hpp"

#include <array>
#include <utility>

namespace guide::services {
namespace {

// Lower-case letters with their capitals, in the order they are replaced.
constexpr auto kCapitals = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"à", "À"}, {"á", "Á"}, {"â", "Â"}, {"ã", "Ã"}, {"ä", "Ä"}, {"å", "Å"}, {"æ", "Æ"}, {"ç", "Ç"},
    {"è", "È"}, {"é", "É"}, {"ê", "Ê"}, {"ë", "Ë"}, {"ì", "Ì"}, {"í", "Í"}, {"î", "Î"}, {"ï", "Ï"},
    {"ð", "Ð"}, {"ñ", "Ñ"}, {"ò", "Ò"}, {"ó", "Ó"}, {"ô", "Ô"}, {"õ", "Õ"}, {"ö", "Ö"}, {"ø", "Ø"},
    {"ù", "Ù"}, {"ú", "Ú"}, {"û", "Û"}, {"ü", "Ü"}, {"ý", "Ý"},
});

// Accented letters with the plain letters they fold to for search. å, æ, ð, ø, þ, their
// capitals and Ÿ are deliberately absent: they are letters of their own, not accents.
constexpr auto kPlain = std::to_array<std::pair<std::string_view, char>>({
    {"à", 'a'}, {"á", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"ä", 'a'}, {"ç", 'c'}, {"è", 'e'}, {"é", 'e'},
    {"ê", 'e'}, {"ë", 'e'}, {"ì", 'i'}, {"í", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"ñ", 'n'}, {"ò", 'o'},
    {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ö", 'o'}, {"ù", 'u'}, {"ú", 'u'}, {"û", 'u'}, {"ü", 'u'},
    {"ý", 'y'}, {"ÿ", 'y'}, {"À", 'A'}, {"Á", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"Ä", 'A'}, {"Ç", 'C'},
    {"È", 'E'}, {"É", 'E'}, {"Ê", 'E'}, {"Ë", 'E'}, {"Ì", 'I'}, {"Í", 'I'}, {"Î", 'I'}, {"Ï", 'I'},
    {"Ñ", 'N'}, {"Ò", 'O'}, {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ö", 'O'}, {"Ù", 'U'}, {"Ú", 'U'},
    {"Û", 'U'}, {"Ü", 'U'}, {"Ý", 'Y'},
});

// The search fold of U+00C0 to U+00FF, in code point order.
constexpr auto kLatin1Folds = std::to_array<std::string_view>({
    "a", "a", "a", "a", "a", "å", "æ", "c", "e", "e", "e", "e", "i", "i", "i", "i", // À-Ï
    "ð", "n", "o", "o", "o", "o", "o", "×", "ø", "u", "u", "u", "u", "y", "þ", "ß", // Ð-ß
    "a", "a", "a", "a", "a", "å", "æ", "c", "e", "e", "e", "e", "i", "i", "i", "i", // à-ï
    "ð", "n", "o", "o", "o", "o", "o", "÷", "ø", "u", "u", "u", "u", "y", "þ", "y", // ð-ÿ
});

// The search goes on behind the inserted text, so a replacement is not itself replaced again.
// `from` must not be empty, since an empty text matches at every position.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and leads
// above 0xF4 would pass U+10FFFF.
bool can_start_character(unsigned char byte) {
    return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4);
}
bool is_continuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

/// Calls `each` with every UTF-8 character of `text` in turn, stray bytes left out.
template <class Each> void for_each_character(std::string_view text, Each each) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (!can_start_character(lead)) {
            ++at; // a stray byte that no character claims
            continue;
        }
        // The length the lead byte announces is not checked: the character takes in continuation
        // bytes until another kind of byte or the end of the text.
        std::size_t end = at + 1;
        while (end < text.size() && is_continuation(static_cast<unsigned char>(text[end])))
            ++end;
        each(text.substr(at, end - at));
        at = end;
    }
}

// The result views either a literal or `character` itself, so it must be used while the text it
// came from is alive.
std::string_view search_fold_of(std::string_view character) {
    static constexpr std::string_view kSmallOe = "œ";
    static constexpr std::string_view kY = "y";
    if (character.size() != 2)
        return character;
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto next = static_cast<unsigned char>(character[1]);
    // Joins the payload bits of the two bytes: é is C3 A9, so 3 << 6 | 0x29 gives 0xE9, which is
    // entry 41 of the table, "e".
    const unsigned code = ((lead & 0x1FU) << 6U) | (next & 0x3FU);
    if (code >= 0xC0 && code <= 0xFF)
        return kLatin1Folds[code - 0xC0];
    // Œ, œ and, below, Ÿ lie beyond U+00FF, where the table ends, so they need tests of their own.
    if (code == 0x152 || code == 0x153)
        return kSmallOe;
    if (code == 0x178)
        return kY;
    return character;
}

char plain_letter_of(std::string_view character) {
    for (const auto& [accented, plain] : kPlain) {
        if (accented == character)
            return plain;
    }
    // No entry of the table folds to NUL, so it can stand for "no plain letter"; a NUL in the text
    // is then copied as it is.
    return '\0';
}

} // namespace

std::string ucaseACC(std::string_view text) {
    std::string result(text);
    // The bytes of longer characters are all 0x80 or above, so this loop cannot change a part of
    // one.
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    for (const auto& [small, capital] : kCapitals)
        replace_all(result, small, capital);
    return result;
}

std::string stripAccents(std::string_view text) {
    std::string result;
    // No fold is longer than the character it replaces, so this room is enough for the whole
    // result.
    result.reserve(text.size());
    for_each_character(text, [&result](std::string_view character) {
        if (const char plain = plain_letter_of(character); plain != '\0') {
            result.push_back(plain);
        } else {
            result.append(character);
        }
    });
    return result;
}

std::string search_fold(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for_each_character(text, [&result](std::string_view character) {
        if (character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z')
            result.push_back(static_cast<char>(character[0] - 'A' + 'a'));
        else
            result.append(search_fold_of(character));
    });
    return result;
}

} // namespace guide::services
