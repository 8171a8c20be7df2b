/*
 * Keeps an ordered list of shared children together with the raw parent pointer that each child
 * holds back to its group, and changes the two in step so that a child sits in one list at a time.
 * Drawing, hit testing and measuring walk that list from the bottom up and work with each child's
 * local transform. The group's size is not stored: it is worked out from the children on each
 * request, so it costs a walk of everything below.
 */
#include "platform/display/group.hpp"

#include "platform/display/painter.hpp"

#include <algorithm>
#include <limits>

namespace platform::display {

std::shared_ptr<Group> Group::create() {
    return std::shared_ptr<Group>(new Group());
}

Group::~Group() {
    for (const auto& child : children_)
        child->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) {
    insert(children_.size(), child);
}

void Group::insert(std::size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this)
        return;
    const ObjectPtr keep = child; // the old parent may hold the only other reference
    if (keep->parent_ != nullptr)
        keep->parent_->remove(*keep);
    // Clamped only after the removal above, which shortens this very list when the child was
    // already here: with A, B, C, inserting A at 3 leaves B, C, clamps 3 to 2 and gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

void Group::remove(const DisplayObject& child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const ObjectPtr& c) { return c.get() == &child; });
    if (found == children_.end())
        return;
    (*found)->parent_ = nullptr;
    // This may drop the last reference and destroy the child, so its parent is cleared before and
    // `child` must not be used after.
    children_.erase(found);
}

void Group::remove_all() {
    for (const auto& child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

void Group::to_front(const DisplayObject& child) {
    const std::size_t at = index_of(child);
    if (at == children_.size())
        return;
    // Holds the child through the moment it is in no list; its parent stays as it is.
    const ObjectPtr keep = children_[at];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    children_.push_back(keep);
}

void Group::to_back(const DisplayObject& child) {
    const std::size_t at = index_of(child);
    if (at == children_.size())
        return;
    const ObjectPtr keep = children_[at];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    children_.insert(children_.begin(), keep);
}

// Gives the number of children when `child` is not among them, which the reordering methods test
// for.
std::size_t Group::index_of(const DisplayObject& child) const {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const ObjectPtr& c) { return c.get() == &child; });
    return static_cast<std::size_t>(found - children_.begin());
}

Rect Group::local_extent() const {
    if (children_.empty())
        return {0, 0, 0, 0};
    float min_x = std::numeric_limits<float>::max(), min_y = min_x;
    float max_x = std::numeric_limits<float>::lowest(), max_y = max_x;
    for (const auto& child : children_) {
        const Rect e = child->local_extent();
        const Transform t = child->local_transform();
        // A rotated or mirrored child can have its extreme at any corner, so all four are
        // measured. Hidden children count too.
        for (const Point p : {Point{e.x, e.y}, Point{e.right(), e.y}, Point{e.x, e.bottom()},
                              Point{e.right(), e.bottom()}}) {
            const Point q = t.apply(p);
            min_x = std::min(min_x, q.x);
            max_x = std::max(max_x, q.x);
            min_y = std::min(min_y, q.y);
            max_y = std::max(max_y, q.y);
        }
    }
    return {min_x, min_y, max_x - min_x, max_y - min_y};
}

float Group::width() const {
    return local_extent().width;
}
float Group::height() const {
    return local_extent().height;
}

Transform Group::local_transform() const {
    return Transform::of(x, y, rotation, x_scale, y_scale);
}

// A point in a gap between children misses, even where it lies within local_extent().
bool Group::contains_at(const Transform& to_root, Point root_point) const {
    for (const auto& child : children_) {
        if (child->contains_at(to_root.compose(child->local_transform()), root_point))
            return true;
    }
    return false;
}

void Group::draw(Painter& painter, const Transform& to_root, float parent_alpha) const {
    // Opacity multiplies on the way down: 0.5 here under a parent's 0.5 hands 0.25 to the
    // children, and each applies its own alpha in its draw.
    const float a = parent_alpha * alpha;
    if (clip)
        painter.push_clip(to_root, *clip);
    // Drawing runs no handlers, so the list cannot change under this loop.
    for (const auto& child : children_) {
        // The group does not look at its own `visible`; that test belongs to whoever calls draw,
        // as here for the children.
        if (!child->visible || child->alpha <= 0)
            continue;
        child->draw(painter, to_root.compose(child->local_transform()), a);
    }
    if (clip)
        painter.pop_clip();
}

} // namespace platform::display
