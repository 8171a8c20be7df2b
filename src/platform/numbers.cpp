#include "platform/numbers.hpp"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace platform {
namespace {

// Only the characters of a plain decimal number may appear; this keeps the stream from
// reading hexadecimal, infinities or names of NaN, whatever its library accepts.
bool plain_decimal_characters(std::string_view text) {
    for (const char c : text) {
        const bool ok = std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' ||
                        c == '+' || c == 'e' || c == 'E';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<double> parse_decimal(std::string_view text) {
    if (text.empty() || text.front() == '+' || !plain_decimal_characters(text))
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string fixed_decimals(double value, int decimals) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals < 0 ? 0 : decimals);
    out << value;
    return out.str();
}

} // namespace platform
