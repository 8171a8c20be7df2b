#pragma once
// The one way a telephone number from the content or the fixed guide data becomes the URL
// handed to the dialler. Nothing else builds a "tel:" URL.

#include <optional>
#include <string>
#include <string_view>

namespace guide::common {

/// The most digits a number may have: an international number has at most 15, and a
/// trunk prefix or an extension leaves room to spare.
inline constexpr std::size_t kLongestPhoneDigits = 20;

/// The dialler's URL: "tel:" and the number as stored, spaces left out. None when the number
/// is not a telephone number: an optional leading plus, then digits and the visual
/// separators "-", ".", "(" and ")", with 1 to kLongestPhoneDigits digits. Anything else (a
/// ";", a "?", a "*" or "#" of a service code, a letter, a control or direction mark) fails,
/// and the number then offers no call.
[[nodiscard]] std::optional<std::string> call_url(std::string_view phone);

} // namespace guide::common
