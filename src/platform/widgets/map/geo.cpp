/*
 * Projects degrees onto the unit square the map is drawn on and back, and measures positions
 * against each other, against polygons and against lines. The functions keep no state and work
 * from their arguments alone. Distances and tests take degrees directly and do not pass through
 * the square, whose scale grows with latitude. The great-circle and the local-plane distance share
 * one Earth radius, so they agree closely at short range.
 */
#include "platform/widgets/map/geo.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform::widgets::map {
namespace {

constexpr double earth_radius_m = 6371008.8;
constexpr double degree = std::numbers::pi / 180.0;

} // namespace

// Latitude is clamped first because the logarithm runs to infinity at the poles and y would leave
// 0 to 1. Longitude is not wrapped: 190 gives x = 370 / 360, about 1.03. On the equator the
// tangent is 1 and its logarithm 0, so y = 0.5.
WorldPoint to_world(LatLon position) {
    const double latitude =
        std::clamp(position.latitude, -max_mercator_latitude, max_mercator_latitude) * degree;
    const double x = (position.longitude + 180.0) / 360.0;
    const double y =
        0.5 - std::log(std::tan(std::numbers::pi / 4 + latitude / 2)) / (2 * std::numbers::pi);
    return {x, y};
}

LatLon to_lat_lon(WorldPoint point) {
    const double longitude = point.x * 360.0 - 180.0;
    const double latitude =
        (2 * std::atan(std::exp((0.5 - point.y) * 2 * std::numbers::pi)) - std::numbers::pi / 2) /
        degree;
    return {latitude, longitude};
}

double distance_m(LatLon a, LatLon b) {
    const double dlat = (b.latitude - a.latitude) * degree;
    const double dlon = (b.longitude - a.longitude) * degree;
    const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(a.latitude * degree) * std::cos(b.latitude * degree) *
                         std::sin(dlon / 2) * std::sin(dlon / 2);
    // Rounding can lift h just above 1 for nearly opposite points, where asin would give NaN.
    return 2 * earth_radius_m * std::asin(std::min(1.0, std::sqrt(h)));
}

bool inside_polygon(LatLon position, std::span<const LatLon> ring) {
    bool inside = false;
    const std::size_t n = ring.size();
    // j trails i and starts at the last vertex, so the closing edge is tested too; an empty ring
    // never enters the loop.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const LatLon& a = ring[i];
        const LatLon& b = ring[j];
        // Exactly one end must lie above the position's latitude. A boundary passing through a
        // vertex at that latitude is thus counted once, and level edges, which would divide by
        // zero below, drop out.
        if ((a.latitude > position.latitude) != (b.latitude > position.latitude)) {
            const double crossing = a.longitude + (position.latitude - a.latitude) *
                                                      (b.longitude - a.longitude) /
                                                      (b.latitude - a.latitude);
            if (position.longitude < crossing)
                inside = !inside;
        }
    }
    return inside;
}

double distance_to_line_m(LatLon position, std::span<const LatLon> line) {
    // Metres east and north of `position`.
    const double metres_per_degree = earth_radius_m * degree;
    const double east_scale = metres_per_degree * std::cos(position.latitude * degree);
    const auto local = [&](const LatLon& p) {
        return std::pair{(p.longitude - position.longitude) * east_scale,
                         (p.latitude - position.latitude) * metres_per_degree};
    };
    if (line.size() == 1) {
        const auto [x, y] = local(line[0]);
        return std::hypot(x, y);
    }
    // An empty line leaves this infinity as the answer.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const auto [ax, ay] = local(line[i]);
        const auto [bx, by] = local(line[i + 1]);
        const double dx = bx - ax, dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        // The position is the origin, so t places its nearest point on the segment, clamped to the
        // ends. From (-3, 4) to (5, 4), t = 24 / 64 = 0.375, which gives (0, 4), 4 m away.
        const double t = length2 == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0);
        best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
    }
    return best;
}

} // namespace platform::widgets::map
