#pragma once
// Distances between positions on the Earth and the texts the screens show for them.

#include "guide/services/coordinate.hpp"

#include <optional>
#include <string>

namespace guide::services {

/// Mean Earth radius the distances are measured on, in kilometres.
inline constexpr double kEarthRadiusKm = 6371.0;

/// From this distance on the screens stop showing a figure.
inline constexpr double kFarAwayKm = 1000.0;

/// The great-circle distance in kilometres by the spherical law of cosines, or nothing
/// when a coordinate does not hold a number.
[[nodiscard]] std::optional<double> gpsDistanceBetween(const GpsPosition& from,
                                                       const GpsPosition& to);

/// The distance with two decimals and " kms", such as "12.35 kms", however far.
[[nodiscard]] std::string distance_kms_text(double km);

/// What a detail screen shows: the distance with two decimals and " kms" below 1000 km,
/// "-- kms" from 1000 km on or when the distance is unknown.
[[nodiscard]] std::string detail_distance_text(std::optional<double> km);

/// What a list row shows: the distance with two decimals and " kms" below 1000 km, and
/// nothing from 1000 km on or when the distance is unknown.
[[nodiscard]] std::optional<std::string> list_distance_text(std::optional<double> km);

} // namespace guide::services
