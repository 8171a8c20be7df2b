/*
 * Finds the marker under a tap by testing touch rectangles, and cuts callout text into lines.
 */
#include "platform/widgets/map/markers.hpp"

namespace platform::widgets::map {

int marker_at(std::span<const ViewPoint> tips, ViewPoint point) {
    // Counts down so that the last drawn of overlapping pins wins. A tip at (100, 100) takes x 84
    // to 116 and y 62 to 106, edges included.
    for (std::size_t i = tips.size(); i-- > 0;) {
        const ViewPoint& tip = tips[i];
        if (point.x >= tip.x - PinShape::touch_half_width &&
            point.x <= tip.x + PinShape::touch_half_width &&
            point.y >= tip.y - PinShape::touch_above && point.y <= tip.y + PinShape::touch_below)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> callout_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(text.substr(at, next - at));
    // Also runs after a final break, so empty text still gives one empty line.
    lines.push_back(text.substr(at));
    return lines;
}

} // namespace platform::widgets::map
