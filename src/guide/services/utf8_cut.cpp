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

} // namespace guide::services
