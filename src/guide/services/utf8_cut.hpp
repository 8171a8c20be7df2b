#pragma once
// Shortening UTF-8 text to a number of bytes without cutting a character in two.

#include <cstddef>
#include <string_view>

namespace guide::services {

/// The longest start of `text` that is at most `max_bytes` long and does not end inside a
/// UTF-8 character. Bytes that are not valid UTF-8 count as characters of one byte each.
std::string_view cut_utf8(std::string_view text, std::size_t max_bytes);

} // namespace guide::services
