#pragma once
// Texts as the content stores them: a line break is kept as the two characters backslash and
// "n", which every screen shows as a real line break.

#include <string>
#include <string_view>

namespace guide::common {

/// Turns every backslash-n pair of a stored text into a line break.
[[nodiscard]] std::string stored_line_breaks(std::string_view text);

} // namespace guide::common
