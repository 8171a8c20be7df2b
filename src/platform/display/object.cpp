/*
 * Places an object in its parent and finds its place on the root by climbing the parent pointers.
 * Bounds and edges are built on local_transform() and local_extent(), so a type that overrides
 * those, as Group does, changes them too. Detaching and reordering are handed to the parent group,
 * which holds the list, and do nothing for an object without a parent.
 */
#include "platform/display/object.hpp"

#include "platform/display/group.hpp"

#include <algorithm>
#include <cmath>

namespace platform::display {

DisplayObject::~DisplayObject() = default;

void DisplayObject::set_size(float width, float height) {
    width_ = width;
    height_ = height;
}

float DisplayObject::drawn_width() const {
    // A negative scale mirrors but still takes up room: width 50 at -2 draws 100 wide.
    return width() * std::abs(x_scale);
}
float DisplayObject::drawn_height() const {
    return height() * std::abs(y_scale);
}

// The climb starts at the parent, so a group does not lie under itself.
bool DisplayObject::lies_under(const Group& ancestor) const {
    for (const DisplayObject* at = parent_; at != nullptr; at = at->parent())
        if (at == &ancestor)
            return true;
    return false;
}

// When the parent's list held the last reference, the object is destroyed inside this call, so
// nothing may touch it afterwards.
void DisplayObject::remove_self() {
    if (parent_ != nullptr)
        parent_->remove(*this);
}

void DisplayObject::to_front() {
    if (parent_ != nullptr)
        parent_->to_front(*this);
}

void DisplayObject::to_back() {
    if (parent_ != nullptr)
        parent_->to_back(*this);
}

Transform DisplayObject::local_transform() const {
    const Transform placed = Transform::of(x, y, rotation, x_scale, y_scale);
    // The anchor shift is applied first, so it is scaled and turned with the object: width 100,
    // anchor 0.5, scale 2 and x 200 put the left edge at (0 - 50) * 2 + 200 = 100 and the right at
    // 300.
    return placed.compose({1, 0, 0, 1, -anchor_x * width(), -anchor_y * height()});
}

Transform DisplayObject::world_transform() const {
    Transform result = local_transform();
    for (const Group* up = parent_; up != nullptr; up = up->parent()) {
        result = up->local_transform().compose(result);
    }
    return result;
}

Rect DisplayObject::world_bounds() const {
    return world_transform().bounds_of(local_extent());
}

bool DisplayObject::contains_at(const Transform& to_root, Point root_point) const {
    // Bringing the point into the object's own coordinates keeps the test exact for rotated
    // objects, where bounds on the root would be too large.
    return local_extent().contains(to_root.inverse().apply(root_point));
}

bool DisplayObject::visible_on_screen() const {
    if (!visible)
        return false;
    for (const Group* up = parent_; up != nullptr; up = up->parent()) {
        if (!up->visible)
            return false;
    }
    return true;
}

namespace {
// The extent of an object along one axis in its parent's coordinates, for unrotated objects
// (the edge helpers are used for layout, where nothing is rotated).
struct Extent {
    float min;
    float max;
};
Extent horizontal(const DisplayObject& o) {
    const Rect e = o.local_extent();
    const Transform t = o.local_transform();
    const float a = t.apply({e.x, e.y}).x, b = t.apply({e.right(), e.y}).x;
    // A negative scale swaps the two ends, so they are put in order here.
    return {std::min(a, b), std::max(a, b)};
}
Extent vertical(const DisplayObject& o) {
    const Rect e = o.local_extent();
    const Transform t = o.local_transform();
    const float a = t.apply({e.x, e.y}).y, b = t.apply({e.x, e.bottom()}).y;
    return {std::min(a, b), std::max(a, b)};
}
} // namespace

float xMin(const DisplayObject& object) {
    return horizontal(object).min;
}
float xMax(const DisplayObject& object) {
    return horizontal(object).max;
}
float yMin(const DisplayObject& object) {
    return vertical(object).min;
}
float yMax(const DisplayObject& object) {
    return vertical(object).max;
}

} // namespace platform::display
