/*
 * Builds a rectangle with rounded corners as a polygon and wraps it in a custom shape that fills
 * it and, if asked, strokes its edge. The points are worked out once, when the shape is made, and
 * the drawing callback owns them and reuses them at each draw.
 */
#include "platform/widgets/rounded_rect.hpp"

#include "platform/display/painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::widgets {

namespace {

std::vector<display::Point> outline_points(float width, float height, float radius) {
    constexpr int steps = 6; // per corner
    // Past half the shorter side the corner arcs would overlap: a 40 by 20 box asked for radius 15
    // gets 10. Width and height must not be negative, as std::clamp needs its bounds in order.
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    std::vector<display::Point> points;
    const display::Point centres[4] = {{width - radius, radius},
                                       {width - radius, height - radius},
                                       {radius, height - radius},
                                       {radius, radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // With y pointing down, -90 degrees is straight up, so the outline runs clockwise from the
        // top right, and centres must keep that order. Each corner adds 7 points 15 degrees apart,
        // 28 in all; the straight sides come from joining one arc's end to the next one's start.
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float angle =
                (start + 90.0f * static_cast<float>(i) / steps) * static_cast<float>(M_PI) / 180;
            points.push_back({centres[corner].x + radius * std::cos(angle),
                              centres[corner].y + radius * std::sin(angle)});
        }
    }
    return points;
}

} // namespace

std::shared_ptr<display::CustomShape> make_rounded_rect(float width, float height, float radius,
                                                        display::Color fill,
                                                        std::optional<display::Color> outline) {
    auto points = outline_points(width, height, radius);
    return display::CustomShape::create(
        width, height,
        [points = std::move(points), fill,
         outline](display::Painter& painter, const display::Transform& to_root, float alpha) {
            // Fades a copy, so that alpha does not build up from one draw to the next.
            display::Color f = fill;
            f.a *= alpha;
            painter.fill_polygon(to_root, points, f);
            if (outline) {
                display::Color o = *outline;
                o.a *= alpha;
                std::vector<display::Point> closed = points;
                // Repeating the first point gives the line its last side, the top edge.
                closed.push_back(points.front());
                painter.stroke_polyline(to_root, closed, 1, o);
            }
        });
}

} // namespace platform::widgets
