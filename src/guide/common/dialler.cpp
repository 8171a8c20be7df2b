/*
 * Builds the dialler URL in one pass, refusing the whole number at the first character that does
 * not belong.
 */
#include "guide/common/dialler.hpp"

namespace guide::common {

std::optional<std::string> call_url(std::string_view phone) {
    std::string url = "tel:";
    std::size_t digits = 0;
    for (const char c : phone) {
        if (c == ' ')
            continue;
        // Length 4 is the bare "tel:", so spaces may precede the plus; a later plus falls through
        // and fails.
        if (c == '+' && url.size() == 4) {
            url += c;
            continue;
        }
        if (c >= '0' && c <= '9')
            ++digits;
        else if (std::string_view("-.()").find(c) == std::string_view::npos)
            return std::nullopt;
        if (digits > kLongestPhoneDigits || url.size() > 4 + 2 * kLongestPhoneDigits)
            return std::nullopt; // separators are visual: twice the digits is plenty
        url += c;
    }
    if (digits == 0)
        return std::nullopt;
    return url;
}

} // namespace guide::common
