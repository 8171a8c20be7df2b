/*
 * Walks UTF-8 text one character at a time and writes a folded copy for comparing names. ASCII
 * letters and digits go out in lower case, Latin-1 letters go through a table of plain spellings,
 * and longer sequences are copied whole. Separators are only remembered and become a single space
 * once another character follows.
 */
#include "platform/widgets/map/name_fold.hpp"

#include <array>
#include <cstdint>

namespace platform::widgets::map {
namespace {

// The plain spelling of U+00C0..U+00FF; "" marks a sign that separates words (× and ÷).
constexpr std::array<const char*, 64> latin1_letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// Length of the UTF-8 sequence starting with `lead`, 0 when it cannot start one.
std::size_t sequence_length(unsigned char lead) {
    // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
    // and 0xF5 upwards would pass U+10FFFF, so all of these give 0.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

std::string fold_name(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_space = false;
    const auto append = [&](std::string_view piece) {
        // Writing the space this late drops separators at both ends: " Rua - 5 " becomes "rua 5".
        if (pending_space && !out.empty())
            out += ' ';
        pending_space = false;
        out += piece;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequence_length(lead);
        // The length test comes first, so a sequence cut off by the end of the text is never read
        // past it.
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Skips one byte, not the whole supposed sequence, so a good character right after a
            // broken lead is still read. No space is noted, so the letters on either side join up.
            ++at;
            continue;
        }
        if (length == 1) {
            const char c = static_cast<char>(lead);
            if (c >= 'A' && c <= 'Z')
                append(std::string(1, static_cast<char>(c - 'A' + 'a')));
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                append(std::string(1, c));
            else
                pending_space = true;
        } else if (length == 2 && (lead == 0xC3 || lead == 0xC2)) {
            // Joins the low five bits of the lead with six of the next byte: 0xC3 0xA7 gives 0xE7,
            // entry 39 of the table, "c".
            const std::uint32_t code =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu);
            if (code >= 0xC0) {
                const std::string_view plain = latin1_letters[code - 0xC0];
                if (plain.empty())
                    pending_space = true;
                else
                    append(plain);
            } else {
                // Latin-1 signs and punctuation (U+0080..U+00BF) separate words.
                pending_space = true;
            }
        } else {
            append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

} // namespace platform::widgets::map
