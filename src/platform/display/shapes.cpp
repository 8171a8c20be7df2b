/*
 * Draws rectangles directly and other shapes through a callback, in the object's own coordinates,
 * with the alpha passed in multiplied by the object's.
 */
#include "platform/display/shapes.hpp"

#include "platform/display/painter.hpp"

namespace platform::display {

std::shared_ptr<RectShape> RectShape::create(float width, float height, Color fill) {
    auto rect = std::shared_ptr<RectShape>(new RectShape());
    rect->set_size(width, height);
    rect->fill = fill;
    return rect;
}

void RectShape::draw(Painter& painter, const Transform& to_root, float alpha) const {
    const Rect area{0, 0, width(), height()};
    Color color = fill;
    color.a *= alpha * this->alpha;
    // Tested apart from the stroke, so a transparent fill can still have an outline. A fill alpha
    // of 0.8 under 0.5 and 0.5 draws at 0.2.
    if (color.a > 0)
        painter.fill_rect(to_root, area, color);
    if (stroke) {
        Color line = *stroke;
        line.a *= alpha * this->alpha;
        if (line.a > 0)
            painter.stroke_rect(to_root, area, stroke_width, line);
    }
}

std::shared_ptr<CustomShape> CustomShape::create(float width, float height, DrawFunction draw) {
    auto shape = std::shared_ptr<CustomShape>(new CustomShape());
    shape->set_size(width, height);
    shape->draw_function = std::move(draw);
    return shape;
}

void CustomShape::draw(Painter& painter, const Transform& to_root, float alpha) const {
    // The combined alpha is only passed on, so the callback has to apply it.
    if (draw_function)
        draw_function(painter, to_root, alpha * this->alpha);
}

} // namespace platform::display
