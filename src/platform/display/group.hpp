#pragma once
// An ordered list of children drawn and hit-tested in order, the last one on top.
// A group has no anchor: its children are placed around the group's origin.

#include "platform/display/object.hpp"

#include <optional>
#include <vector>

namespace platform::display {

class Group : public DisplayObject {
public:
    static std::shared_ptr<Group> create();
    /// Children that outlive the group (held elsewhere, by a touch focus say) lose their
    /// parent rather than keep a pointer to it.
    ~Group() override;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    [[nodiscard]] const char* kind() const override { return "group"; }

    /// Appends a child on top. A child of another group moves here and stays alive.
    void insert(const ObjectPtr& child);
    /// Inserts a child at `index` (0 is the bottom).
    void insert(std::size_t index, const ObjectPtr& child);
    void remove(const DisplayObject& child);
    void remove_all();
    void to_front(const DisplayObject& child);
    void to_back(const DisplayObject& child);
    // The group's own place in its parent.
    using DisplayObject::to_back;
    using DisplayObject::to_front;

    [[nodiscard]] const std::vector<ObjectPtr>& children() const { return children_; }
    [[nodiscard]] std::size_t index_of(const DisplayObject& child) const;

    /// The children's bounds, in the group's own coordinates.
    [[nodiscard]] float width() const override;
    [[nodiscard]] float height() const override;
    [[nodiscard]] Rect local_extent() const override;
    [[nodiscard]] Transform local_transform() const override;
    [[nodiscard]] bool contains_at(const Transform& to_root, Point root_point) const override;

    /// Children are clipped to this rectangle of the group's coordinates when set.
    std::optional<Rect> clip;

    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

protected:
    Group() = default;

private:
    std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace platform::display
