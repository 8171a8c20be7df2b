#pragma once
// Shortening UTF-8 text to a number of bytes without cutting a character, or a word, in two.

#include <cstddef>
#include <string>
#include <string_view>

namespace guide::services {

/// The longest start of `text` that is at most `max_bytes` long and does not end inside a
/// UTF-8 character. Bytes that are not valid UTF-8 count as characters of one byte each.
std::string_view cut_utf8(std::string_view text, std::size_t max_bytes);

/// The mark a text cut short ends in.
inline constexpr std::string_view kEllipsis = "\u2026";

/// The start of a text kept by `cut_at_word`, and whether anything was left out.
struct WordCut {
    std::string_view kept;
    bool cut = false;
};

/// `text` whole when it is at most `max_bytes` long; else its longest start of whole words
/// within `max_bytes`, less the spaces, commas, semicolons and colons it would end in. A
/// word ends before a space, a line break or a stored line break (a backslash and "n"). A
/// first word longer than `max_bytes` is cut between characters instead (`cut_utf8`).
[[nodiscard]] WordCut cut_at_word(std::string_view text, std::size_t max_bytes);

/// `text` whole when it is at most `max_bytes` long, else cut at a word as `cut_at_word`
/// does and ended in `kEllipsis`.
[[nodiscard]] std::string shortened_at_word(std::string_view text, std::size_t max_bytes);

} // namespace guide::services
