/*
 * Turns coordinates of either kind into finite degrees, or nothing, so callers test one optional
 * instead of the variant.
 */
#include "guide/services/coordinate.hpp"

#include "platform/numbers.hpp"

#include <cmath>
#include <string_view>

namespace guide::services {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    // Both ends are inclusive, hence the + 1: " 38.7\n" has first 1 and last 4, giving 4
    // characters.
    return text.substr(first, last - first + 1);
}

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    // Trimming comes first, so the sign is found behind leading blanks too: " +38.7" is parsed as
    // "38.7".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // stored texts may carry a plus sign
    return platform::parse_decimal(text);
}

} // namespace

std::optional<double> degrees_of(const Coordinate& coordinate) {
    if (const double* number = std::get_if<double>(&coordinate))
        return std::isfinite(*number) ? std::optional<double>(*number) : std::nullopt;
    return parse_number(std::get<std::string>(coordinate));
}

std::string fixed_decimals(double degrees, int decimals) {
    return platform::fixed_decimals(degrees, decimals);
}

} // namespace guide::services
