#include "guide/services/coordinate.hpp"

#include <array>
#include <charconv>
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
    return text.substr(first, last - first + 1);
}

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes no plus sign, but stored texts may carry one
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> degrees_of(const Coordinate& coordinate) {
    if (const double* number = std::get_if<double>(&coordinate))
        return std::isfinite(*number) ? std::optional<double>(*number) : std::nullopt;
    return parse_number(std::get<std::string>(coordinate));
}

std::string fixed_decimals(double degrees, int decimals) {
    // Room for any double in fixed notation (up to 309 digits) and the decimals.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{})
        return {};
    return std::string(buffer.data(), end);
}

} // namespace guide::services
