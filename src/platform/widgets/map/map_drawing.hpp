#pragma once
// Draws the offline map into a rectangle: sea, land, beach, parks, the hill's contours,
// river, breakwaters, streets by class, and the names that suit the zoom (districts when
// wide, streets when close), then the markers' pins. Positions are projected to Web
// Mercator once, when the drawing is made.

#include "platform/display/painter.hpp"
#include "platform/widgets/map/label_cache.hpp"
#include "platform/widgets/map/map_data.hpp"
#include "platform/widgets/map/map_viewport.hpp"
#include "platform/widgets/map/markers.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::widgets::map {

/// What one drawing showed, in view points, for whoever checks it.
struct DrawnMap {
    struct Label {
        std::string text;
        display::Rect box;
    };
    std::vector<Label> labels;         ///< every name drawn (districts, water, places, streets)
    std::vector<display::Rect> pins;   ///< each pin's box, in the pins' order
    std::optional<display::Rect> user; ///< the visitor's dot
    /// An itinerary's numbers (1, 2, ...) where they stand, and the line through its stops.
    std::vector<std::pair<std::string, display::Point>> numbers;
    std::vector<display::Point> route_line;
};

class MapDrawing {
public:
    MapDrawing(std::shared_ptr<const MapData> data, display::Assets& assets);

    /// Draws the map of `view` over (0, 0, view.width(), view.height()) of `to_root`, with
    /// the user's position as a dot under a pin at each of `pins` (view points); `selected`
    /// is drawn raised. An `itinerary` joins the pins by a line in their order and numbers
    /// them from 1. Names keep clear of the pins, the dot and one another.
    void draw(display::Painter& painter, const display::Transform& to_root, float alpha,
              const MapViewport& view, std::span<const ViewPoint> pins,
              std::optional<std::size_t> selected, std::optional<ViewPoint> user = std::nullopt,
              bool itinerary = false);

    /// What the last draw showed.
    [[nodiscard]] const DrawnMap& last_drawn() const { return drawn_; }

private:
    using WorldLine = std::vector<WorldPoint>;
    struct ProjectedStreet {
        const Street* street;
        WorldLine line;
    };

    void draw_geography(display::Painter& painter, const display::Transform& to_root, float alpha,
                        const MapViewport& view);
    // Chooses the names that suit the view and where they stand (into `placed_`).
    void place_labels(const display::Transform& to_root, float alpha, const MapViewport& view);
    [[nodiscard]] LabelCache::Label* number_label(std::size_t number);
    void draw_route_line(display::Painter& painter, const display::Transform& to_root, float alpha,
                         std::span<const ViewPoint> pins);
    void draw_pin(display::Painter& painter, const display::Transform& to_root, float alpha,
                  ViewPoint tip, bool selected, std::optional<std::size_t> number);

    std::shared_ptr<const MapData> data_;
    LabelCache labels_;
    std::vector<WorldLine> land_;
    std::vector<WorldLine> beaches_;
    std::vector<WorldLine> parks_;
    std::vector<WorldLine> squares_;
    std::vector<WorldLine> contours_;
    std::vector<std::pair<WorldLine, double>> rivers_;      // with width in metres
    std::vector<std::pair<WorldLine, double>> breakwaters_; // with width in metres
    std::vector<ProjectedStreet> streets_;
    struct PlacedLabel {
        LabelCache::Label* label;
        display::Transform to_root;
        display::Color color;
        display::Color halo;
    };
    std::vector<PlacedLabel> placed_;
    std::vector<display::Point> scratch_;
    DrawnMap drawn_;
};

} // namespace platform::widgets::map
