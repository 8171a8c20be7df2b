#pragma once
// Positions on the Earth and the plane the map is drawn on: Web Mercator world coordinates,
// distances in metres, and the tests of a point against polygons and lines.

#include <span>

namespace platform::widgets::map {

/// A position in degrees (WGS 84).
struct LatLon {
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const LatLon&, const LatLon&) = default;
};

/// A point of the Web Mercator world square: x from 0 (180° W) to 1 (180° E), y from 0
/// (85.05° N) to 1 (85.05° S), growing southwards like screen coordinates.
struct WorldPoint {
    double x = 0;
    double y = 0;
};

/// The latitude beyond which Web Mercator is cut off.
inline constexpr double max_mercator_latitude = 85.05112878;

[[nodiscard]] WorldPoint to_world(LatLon position);
[[nodiscard]] LatLon to_lat_lon(WorldPoint point);

/// Great-circle distance in metres.
[[nodiscard]] double distance_m(LatLon a, LatLon b);

/// Whether a position lies inside a simple polygon (even-odd rule; the ring need not repeat
/// its first vertex).
[[nodiscard]] bool inside_polygon(LatLon position, std::span<const LatLon> ring);

/// The shortest distance in metres from a position to a polyline, measured on a local plane
/// (exact enough within a city).
[[nodiscard]] double distance_to_line_m(LatLon position, std::span<const LatLon> line);

} // namespace platform::widgets::map
