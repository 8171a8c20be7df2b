#pragma once
// Decimal numbers in text, the same on every platform and under every C locale: a finite
// double written in plain decimal or exponent notation, and fixed-point output.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The whole of `text` as a finite number ("-12.5", ".5", "1e-3"); nullopt for anything
/// else, including blanks around it, a leading '+', "inf", "nan" and hexadecimal.
[[nodiscard]] std::optional<double> parse_decimal(std::string_view text);

/// `value` with exactly `decimals` digits after the point ("37.988500"), rounded to nearest.
[[nodiscard]] std::string fixed_decimals(double value, int decimals);

} // namespace platform
