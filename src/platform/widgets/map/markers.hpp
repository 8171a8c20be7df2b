#pragma once
// Markers on the map and which one a tap falls on. A marker is drawn as a pin whose tip
// stands on its position; its touch area is larger than the pin, for fingers.

#include "platform/widgets/map/map_viewport.hpp"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform::widgets::map {

struct Marker {
    LatLon position;
    std::string title;
    /// Shown under the title in the callout; "\n" breaks lines (empty lines kept).
    std::string subtitle;
    /// Called with the marker's position when the marker is tapped.
    std::function<void(LatLon)> on_tap;
};

/// The pin as drawn, relative to its tip, in points.
struct PinShape {
    static constexpr double head_radius = 8;
    static constexpr double head_above_tip = 20; ///< from the tip up to the head's centre
    /// The touch area: this far left and right of the tip, above and below it.
    static constexpr double touch_half_width = 16;
    static constexpr double touch_above = 38;
    static constexpr double touch_below = 6;
};

/// The index of the marker a view point falls on, the one drawn on top (the last) first;
/// -1 when none. `tips` are the markers' positions in view points, in drawing order.
[[nodiscard]] int marker_at(std::span<const ViewPoint> tips, ViewPoint point);

/// Splits a callout text at "\n", keeping empty lines.
[[nodiscard]] std::vector<std::string> callout_lines(const std::string& text);

} // namespace platform::widgets::map
