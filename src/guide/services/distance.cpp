/*
 * Computes great-circle distances and words them for screens. One unreadable coordinate makes the
 * distance empty, and an empty distance is then treated like one too far away: the detail text
 * shows dashes, the list text is left out.
 */
#include "guide/services/distance.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace guide::services {
namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The limit itself already counts as far, since the comparison is strict.
bool is_near(std::optional<double> km) {
    return km && *km < kFarAwayKm;
}

} // namespace

std::optional<double> gpsDistanceBetween(const GpsPosition& from, const GpsPosition& to) {
    const auto lat1 = degrees_of(from.latitude);
    const auto lon1 = degrees_of(from.longitude);
    const auto lat2 = degrees_of(to.latitude);
    const auto lon2 = degrees_of(to.longitude);
    if (!lat1 || !lon1 || !lat2 || !lon2)
        return std::nullopt;
    const double phi1 = radians(*lat1);
    const double phi2 = radians(*lat2);
    const double delta_lambda = radians(*lon2 - *lon1);
    // This is the cosine of the angle between the points: on the equator, 90 degrees of longitude
    // apart, it is 0 + 1 * 1 * 0 = 0, a quarter circle.
    const double c =
        std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(delta_lambda);
    // Rounding can push c just past ±1 for equal or antipodal points, where acos has no value.
    return std::acos(std::clamp(c, -1.0, 1.0)) * kEarthRadiusKm;
}

std::string distance_kms_text(double km) {
    return fixed_decimals(km, 2) + " kms";
}

std::string detail_distance_text(std::optional<double> km) {
    return is_near(km) ? distance_kms_text(*km) : std::string("-- kms");
}

std::optional<std::string> list_distance_text(std::optional<double> km) {
    if (!is_near(km))
        return std::nullopt;
    return distance_kms_text(*km);
}

} // namespace guide::services
