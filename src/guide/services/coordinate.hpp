#pragma once
// Latitudes and longitudes as the app passes them around: numbers, or texts holding numbers.

#include <optional>
#include <string>
#include <variant>

namespace guide::services {

/// A coordinate in degrees: a number, or a text that holds one (positions from the content
/// database and the last known position are kept as texts).
using Coordinate = std::variant<double, std::string>;

/// A position on the Earth: latitude and longitude in degrees.
struct GpsPosition {
    Coordinate latitude;
    Coordinate longitude;
};

/// The coordinate in degrees; nothing when it is a text that does not hold a finite number
/// (blanks around the number are allowed) or a number that is not finite.
[[nodiscard]] std::optional<double> degrees_of(const Coordinate& coordinate);

/// `degrees` as text with exactly `decimals` decimals, as "%.Nf" writes it in the C locale,
/// whatever the process's locale.
[[nodiscard]] std::string fixed_decimals(double degrees, int decimals);

} // namespace guide::services
