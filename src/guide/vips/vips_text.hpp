#pragma once
// How a personality's row shows its texts: the name split into words, one per line, and the
// start of the introduction.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace guide::vips {

/// The words of `text` between single spaces, in order. An empty word made by a leading
/// space is dropped; empty words between two adjacent spaces stay; nothing after a trailing
/// space adds no word.
[[nodiscard]] std::vector<std::string> split_words(std::string_view text);

/// The bytes of the introduction shown in a row, at most.
inline constexpr std::size_t kExcerptBytes = 66;

/// At most the first `kExcerptBytes` bytes of `intro`, cut back to the last whole word,
/// followed by "…" (also when nothing was cut: more waits on the detail). Stored line
/// breaks show as line breaks.
[[nodiscard]] std::string excerpt(std::string_view intro);

} // namespace guide::vips
