#pragma once
// The user's last known position, fed by the device's location updates.

#include "guide/services/coordinate.hpp"

#include <string>
#include <variant>

namespace guide::services {

/// A position reported by the device, in degrees.
struct PositionFix {
    double latitude = 0.0;
    double longitude = 0.0;
};

/// A failed location update, with the device's message.
struct LocationError {
    std::string message;
};

/// One location update: a position or an error.
using LocationUpdate = std::variant<PositionFix, LocationError>;

/// Keeps the last known position as `currentLatitude` and `currentLongitude`: the number 0
/// until the first fix, then texts with exactly 4 decimals (such as "12.3457"), which go
/// unchanged into the directions request and serve as numbers for distances.
class PositionTracker {
public:
    [[nodiscard]] const Coordinate& currentLatitude() const noexcept { return latitude_; }
    [[nodiscard]] const Coordinate& currentLongitude() const noexcept { return longitude_; }

    /// True while either coordinate is still the number 0, which is what the screens that
    /// need a position test. A fix at exactly 0, 0 is kept as "0.0000" and counts as known.
    [[nodiscard]] bool position_missing() const noexcept;

    /// The last known position, for `gpsDistanceBetween` (0, 0 before the first fix).
    [[nodiscard]] GpsPosition current_position() const { return {latitude_, longitude_}; }

    /// Handles one update: an error logs "Location error: " and its message and changes
    /// nothing; a position replaces the last one. Only the latest position is kept, so the
    /// same update handled twice, as can happen while the handler is registered again,
    /// changes nothing more.
    void locationHandler(const LocationUpdate& update);

private:
    Coordinate latitude_ = 0.0;
    Coordinate longitude_ = 0.0;
};

} // namespace guide::services
