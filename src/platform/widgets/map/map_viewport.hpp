#pragma once
// Which part of the world a map view shows: a centre and a scale in Web Mercator, fitted to
// the view's rectangle, and the conversions between view points and positions. Zooming and
// panning act here; the drawing only reads it.

#include "platform/widgets/map/geo.hpp"
#include "platform/widgets/map/map_data.hpp"

namespace platform::widgets::map {

/// A region by its centre and its latitude and longitude spans in degrees.
struct Region {
    LatLon centre;
    double latitude_span = 0;
    double longitude_span = 0;
};

/// A point in the view, from its top-left corner, in content points.
struct ViewPoint {
    double x = 0;
    double y = 0;
};

class MapViewport {
public:
    /// Zoom levels as the web maps count them: 256 · 2^zoom points span the world.
    static constexpr double min_zoom = 2;
    static constexpr double max_zoom = 19;

    MapViewport(double width, double height);

    void resize(double width, double height);
    [[nodiscard]] double width() const { return width_; }
    [[nodiscard]] double height() const { return height_; }

    /// Centres the region and zooms so that both spans fit the view (the tighter one sets
    /// the scale, within the zoom limits: spans of 0 zoom in as far as allowed). Negative
    /// spans count as their size.
    void show_region(const Region& region);
    /// The region the view shows now: its centre and the spans of the whole rectangle.
    [[nodiscard]] Region region() const;

    [[nodiscard]] LatLon centre() const { return map::to_lat_lon(centre_); }
    void set_centre(LatLon centre);
    [[nodiscard]] double zoom() const;
    void set_zoom(double zoom);

    [[nodiscard]] ViewPoint to_view(LatLon position) const;
    [[nodiscard]] ViewPoint to_view(WorldPoint point) const;
    [[nodiscard]] LatLon to_lat_lon(ViewPoint point) const;
    /// Points per world unit: the factor from world coordinates to view points.
    [[nodiscard]] double scale() const { return scale_; }

    /// Moves the map with a finger that moved by (dx, dy) points. The centre stays within
    /// `limits` (or no farther from them than it already was).
    void pan_by(double dx, double dy, const GeoBounds& limits);
    /// Zooms by `factor` (2 is one level in) keeping the position under `anchor` in place.
    void zoom_about(double factor, ViewPoint anchor);

private:
    [[nodiscard]] WorldPoint to_world(ViewPoint point) const;

    double width_;
    double height_;
    WorldPoint centre_{0.5, 0.5};
    double scale_;
};

} // namespace platform::widgets::map
