#pragma once
// The base of everything drawn: a position around an anchor, a size, scale, rotation and
// opacity, visibility, and the touch and tap handlers that input dispatch calls.

#include "platform/display/geometry.hpp"
#include "platform/display/semantics.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::input {
struct TouchEvent;
struct TapEvent;
} // namespace platform::input

namespace platform::display {

class Group;
class Painter;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using TouchHandler = std::function<bool(const input::TouchEvent&)>;
    using TapHandler = std::function<bool(const input::TapEvent&)>;
    /// Mouse wheel over the object: `steps` up (positive) or down, at a root point.
    using WheelHandler = std::function<bool(float steps, Point at)>;

    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    /// What the object is, for dumps and tests: "group", "rect", "image", "text", "custom".
    [[nodiscard]] virtual const char* kind() const = 0;

    // Placement in the parent's coordinates. The anchor is a fraction of the object's size
    // (0.5, 0.5 is its centre); x and y say where the anchor point lies.
    float x = 0;
    float y = 0;
    float anchor_x = 0.5f;
    float anchor_y = 0.5f;
    float x_scale = 1;
    float y_scale = 1;
    float rotation = 0; ///< degrees
    float alpha = 1;
    bool visible = true;
    /// An invisible object still receives touches when this is set.
    bool hit_testable = false;
    std::string name;
    /// What the object means to the accessibility description and the keyboard focus.
    Semantics semantics;
    /// Parts the object draws that mean something of their own (a map's markers), each with
    /// its bounds in the object's own points; described after what the object holds.
    [[nodiscard]] virtual std::vector<SemanticPart> semantic_parts() const { return {}; }

    TouchHandler on_touch;
    TapHandler on_tap;
    WheelHandler on_wheel;

    /// The object's own size in content points, before scaling.
    [[nodiscard]] virtual float width() const { return width_; }
    [[nodiscard]] virtual float height() const { return height_; }
    virtual void set_size(float width, float height);

    [[nodiscard]] float drawn_width() const;
    [[nodiscard]] float drawn_height() const;

    /// Sets the fill (or text) colour where the object has one; false where it has none.
    virtual bool set_fill_color(Color) { return false; }
    /// The fill (or text) colour, where the object has one.
    [[nodiscard]] virtual std::optional<Color> fill_color() const { return std::nullopt; }

    [[nodiscard]] Group* parent() const { return parent_; }
    /// Whether `ancestor` holds the object, directly or through groups in between.
    [[nodiscard]] bool lies_under(const Group& ancestor) const;
    /// Detaches the object from its parent. The object lives on while someone holds it.
    void remove_self();
    void to_front();
    void to_back();

    /// From the object's own coordinates (0..width, 0..height) to its parent's.
    [[nodiscard]] virtual Transform local_transform() const;
    /// From the object's own coordinates to the display root's (content points).
    [[nodiscard]] Transform world_transform() const;
    /// The object's axis-aligned bounds in display-root coordinates.
    [[nodiscard]] Rect world_bounds() const;
    /// The object's extent in its own coordinates.
    [[nodiscard]] virtual Rect local_extent() const { return {0, 0, width(), height()}; }
    /// Whether a display-root point falls inside the object.
    [[nodiscard]] bool contains(Point root_point) const {
        return contains_at(world_transform(), root_point);
    }
    /// The same with the object's transform to the root known already, as a walk down the
    /// tree knows it: each object asking its own would climb to the root again.
    [[nodiscard]] virtual bool contains_at(const Transform& to_root, Point root_point) const;
    /// Visible itself and through every ancestor.
    [[nodiscard]] bool visible_on_screen() const;

    /// Draws the object, `to_root` mapping its own coordinates to the root's.
    virtual void draw(Painter& painter, const Transform& to_root, float alpha) const = 0;

protected:
    DisplayObject() = default;
    float width_ = 0;
    float height_ = 0;

private:
    friend class Group;
    Group* parent_ = nullptr;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

/// Left, right, top and bottom edges of an object in its parent's coordinates.
float xMin(const DisplayObject& object);
float xMax(const DisplayObject& object);
float yMin(const DisplayObject& object);
float yMax(const DisplayObject& object);

} // namespace platform::display
