#pragma once
// Rectangles and custom-drawn objects.

#include "platform/display/object.hpp"

#include <functional>
#include <optional>

namespace platform::display {

class RectShape : public DisplayObject {
public:
    static std::shared_ptr<RectShape> create(float width, float height, Color fill = {});

    [[nodiscard]] const char* kind() const override { return "rect"; }
    bool set_fill_color(Color color) override {
        fill = color;
        return true;
    }
    [[nodiscard]] std::optional<Color> fill_color() const override { return fill; }

    Color fill;
    std::optional<Color> stroke;
    float stroke_width = 1;

    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

protected:
    RectShape() = default;
};

/// An object that draws itself through a callback, for widgets whose look is not a tree of
/// rectangles, pictures and texts (the map, the spinner).
class CustomShape : public DisplayObject {
public:
    using DrawFunction = std::function<void(Painter&, const Transform& to_root, float alpha)>;

    static std::shared_ptr<CustomShape> create(float width, float height, DrawFunction draw);

    [[nodiscard]] const char* kind() const override { return "custom"; }
    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

    DrawFunction draw_function;

protected:
    CustomShape() = default;
};

} // namespace platform::display
