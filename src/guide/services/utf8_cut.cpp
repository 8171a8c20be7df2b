#include "guide/services/utf8_cut.hpp"

namespace guide::services {

namespace {

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

/// How many bytes the character that starts with `lead` takes; 1 for a byte that starts none.
constexpr std::size_t sequence_length(unsigned char lead) {
    if ((lead & 0xE0U) == 0xC0U)
        return 2;
    if ((lead & 0xF0U) == 0xE0U)
        return 3;
    if ((lead & 0xF8U) == 0xF0U)
        return 4;
    return 1;
}

} // namespace

std::string_view cut_utf8(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes)
        return text;
    // Walk whole characters from the start: a stray continuation byte or a lead byte without
    // its continuations is one character of its own, so broken input never swallows more.
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t length = sequence_length(static_cast<unsigned char>(text[end]));
        for (std::size_t i = 1; i < length; ++i) {
            if (end + i >= text.size() ||
                !is_continuation(static_cast<unsigned char>(text[end + i]))) {
                length = 1;
                break;
            }
        }
        if (end + length > max_bytes)
            break;
        end += length;
    }
    return text.substr(0, end);
}

namespace {

bool breaks_word_at(std::string_view text, std::size_t at) {
    const char c = text[at];
    return c == ' ' || c == '\n' || c == '\t' ||
           (c == '\\' && at + 1 < text.size() && text[at + 1] == 'n');
}

bool trails(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == ',' || c == ';' || c == ':';
}

} // namespace

WordCut cut_at_word(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes)
        return {text, false};
    const std::string_view whole_characters = cut_utf8(text, max_bytes);
    // The longest start that the next byte ends as a word: at a break, or the characters'
    // cut when a break follows it.
    std::size_t end = whole_characters.size();
    while (end > 0 && !breaks_word_at(text, end))
        --end;
    if (end == 0)
        return {whole_characters, true};
    while (end > 0 && trails(text[end - 1]))
        --end;
    return {text.substr(0, end), true};
}

std::string shortened_at_word(std::string_view text, std::size_t max_bytes) {
    const auto [kept, cut] = cut_at_word(text, max_bytes);
    return cut ? std::string(kept) + std::string(kEllipsis) : std::string(text);
}

} // namespace guide::services
