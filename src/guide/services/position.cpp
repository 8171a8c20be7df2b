/*
 * Turns device updates into the stored pair of coordinates; an error only reaches the log, so the
 * last fix survives it.
 */
#include "guide/services/position.hpp"

#include "guide/services/log.hpp"

namespace guide::services {
namespace {

bool is_number_zero(const Coordinate& coordinate) {
    const double* number = std::get_if<double>(&coordinate);
    // After a fix the coordinate holds a text, for which get_if gives null, so it no longer counts
    // as zero.
    return number != nullptr && *number == 0.0;
}

} // namespace

bool PositionTracker::position_missing() const noexcept {
    return is_number_zero(latitude_) || is_number_zero(longitude_);
}

void PositionTracker::locationHandler(const LocationUpdate& update) {
    if (const auto* error = std::get_if<LocationError>(&update)) {
        log("Location error: " + error->message);
        return;
    }
    const auto& fix = std::get<PositionFix>(update);
    latitude_ = fixed_decimals(fix.latitude, 4);
    longitude_ = fixed_decimals(fix.longitude, 4);
}

} // namespace guide::services
