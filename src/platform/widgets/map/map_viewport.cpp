/*
 * Holds the map's centre in world units, with y growing southwards, and its scale, and derives
 * every conversion from them and the view's size. The centre always falls on the middle of the
 * view, so to_view and to_world are exact mirrors around that point. Nothing is cached: a new
 * centre, scale or size counts from the next conversion on.
 */
#include "platform/widgets/map/map_viewport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::widgets::map {
namespace {

double scale_of_zoom(double zoom) {
    return 256.0 * std::exp2(zoom);
}

double clamp_scale(double scale) {
    return std::clamp(scale, scale_of_zoom(MapViewport::min_zoom),
                      scale_of_zoom(MapViewport::max_zoom));
}

// Clamps into [low, high], widened to hold `current` so that a centre already outside
// is never pulled in with a jump.
double clamp_keeping(double value, double low, double high, double current) {
    // With limits 0.4 to 0.6 and a centre at 0.7, the range becomes 0.4 to 0.7: a move to 0.65
    // passes, one to 0.75 stops at 0.7.
    return std::clamp(value, std::min(low, current), std::max(high, current));
}

} // namespace

MapViewport::MapViewport(double width, double height)
    : width_(width), height_(height), scale_(scale_of_zoom(min_zoom)) {}

void MapViewport::resize(double width, double height) {
    width_ = width;
    height_ = height;
}

void MapViewport::show_region(const Region& region) {
    const double half_lat = std::abs(region.latitude_span) / 2;
    const double world_width = std::abs(region.longitude_span) / 360.0;
    // Mercator stretches latitudes unevenly, so the height is measured between the two edges and
    // not scaled from degrees as the width is.
    const double world_height = std::abs(map::to_world({region.centre.latitude - half_lat, 0}).y -
                                         map::to_world({region.centre.latitude + half_lat, 0}).y);
    // Infinity loses every std::min, so a zero span leaves the choice to the other one; with both
    // zero, clamp_scale brings it down to max_zoom. A 390-point view over 0.36 degrees of
    // longitude (0.001 of the world) gives a scale of 390000, about zoom 10.6.
    const double infinite = std::numeric_limits<double>::infinity();
    const double by_width = world_width > 0 ? width_ / world_width : infinite;
    const double by_height = world_height > 0 ? height_ / world_height : infinite;
    scale_ = clamp_scale(std::min(by_width, by_height));
    centre_ = map::to_world(region.centre);
}

Region MapViewport::region() const {
    const LatLon top_left = to_lat_lon(ViewPoint{0, 0});
    const LatLon bottom_right = to_lat_lon(ViewPoint{width_, height_});
    return {centre(), top_left.latitude - bottom_right.latitude, width_ / scale_ * 360.0};
}

void MapViewport::set_centre(LatLon centre) {
    centre_ = map::to_world(centre);
}

double MapViewport::zoom() const {
    return std::log2(scale_ / 256.0);
}

void MapViewport::set_zoom(double zoom) {
    scale_ = clamp_scale(scale_of_zoom(zoom));
}

ViewPoint MapViewport::to_view(LatLon position) const {
    return to_view(map::to_world(position));
}

ViewPoint MapViewport::to_view(WorldPoint point) const {
    return {(point.x - centre_.x) * scale_ + width_ / 2,
            (point.y - centre_.y) * scale_ + height_ / 2};
}

WorldPoint MapViewport::to_world(ViewPoint point) const {
    return {centre_.x + (point.x - width_ / 2) / scale_,
            centre_.y + (point.y - height_ / 2) / scale_};
}

LatLon MapViewport::to_lat_lon(ViewPoint point) const {
    return map::to_lat_lon(to_world(point));
}

void MapViewport::pan_by(double dx, double dy, const GeoBounds& limits) {
    const WorldPoint north_west = map::to_world({limits.north, limits.west});
    const WorldPoint south_east = map::to_world({limits.south, limits.east});
    // Subtracted because the map follows the finger: dragging right brings in what lies to the
    // west.
    const WorldPoint wanted{centre_.x - dx / scale_, centre_.y - dy / scale_};
    centre_ = {clamp_keeping(wanted.x, north_west.x, south_east.x, centre_.x),
               clamp_keeping(wanted.y, north_west.y, south_east.y, centre_.y)};
}

void MapViewport::zoom_about(double factor, ViewPoint anchor) {
    // Must be read before scale_ changes, since to_world uses the old scale. The centre is not
    // held to any limits here, which is why pan_by has to cope with one outside them.
    const WorldPoint fixed = to_world(anchor);
    scale_ = clamp_scale(scale_ * factor);
    // Put `fixed` back under the anchor at the new scale.
    centre_ = {fixed.x - (anchor.x - width_ / 2) / scale_,
               fixed.y - (anchor.y - height_ / 2) / scale_};
}

} // namespace platform::widgets::map
