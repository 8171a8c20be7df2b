#pragma once
// What the table view and the scroll view share: a clipped view over a content group that a
// finger drags, with momentum, limits and a listener; one touch at a time; and the hand-over
// of a touch from a child inside the content. A child (a button) that passes each phase of
// its touch with `take_touch` keeps the touch while the finger stays within the tap slop, so
// its own release still acts; once the finger moves further the view takes the touch over,
// scrolls, and sends the child a `cancelled` phase, so a scroll never ends in the child's tap.
//
// The view is placed by its centre, like other display objects; its content group's origin is
// the top-left corner of the scrolled content.

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/input/events.hpp"
#include "platform/widgets/scroller.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Runtime;
}

namespace platform::widgets {

enum class ScrollPhase { began, moved, ended, limit_reached };

/// What a view's scroll listener is told: a touch began on it, a drag moved the content, the
/// touch ended, or the content reached a limit while moving in `direction`.
struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::began;
    std::optional<ScrollDirection> direction; ///< set for `limit_reached` only
};

using ScrollListener = std::function<void(const ScrollEvent&)>;

class ScrollingView : public display::Group {
public:
    [[nodiscard]] float view_width() const { return view_width_; }
    [[nodiscard]] float view_height() const { return view_height_; }

    /// The group that holds what is scrolled, in content coordinates.
    [[nodiscard]] display::Group& content() const { return *content_; }

    /// Handles one phase of a touch that began on a child of the content; see the header note.
    /// A child may also start passing on in the middle of its touch.
    void take_touch(const input::TouchEvent& event);

    /// The phase of the last touch event the view saw, directly or passed on by a child (the
    /// lists' `lastEvent`). Moves that stay within the tap slop do not count, so `began` seen
    /// at a child's `ended` means the touch was a clean tap.
    [[nodiscard]] std::optional<input::TouchPhase> last_phase() const { return last_phase_; }

    /// A locked view does not scroll; touches on it are still reported.
    void set_locked(bool locked) { locked_ = locked; }
    [[nodiscard]] bool locked() const { return locked_; }

    void set_friction(float friction) { scroller_->options.friction = friction; }
    void set_momentum(bool on) { scroller_->options.momentum = on; }

    /// The offset: the content point shown at the view's top-left corner.
    [[nodiscard]] display::Point scroll_offset() const { return scroller_->offset(); }
    /// Whether the content is moving by itself (a glide, a spring back or a tween).
    [[nodiscard]] bool scrolling() const { return scroller_->moving(); }
    [[nodiscard]] bool touch_active() const { return touch_.has_value(); }

    ScrollListener on_scroll;
    /// Told of every change of the offset, whatever moved it: a drag, a glide, a spring back,
    /// a scroll to a position.
    std::function<void(display::Point offset)> on_offset;

    [[nodiscard]] display::Rect local_extent() const override;
    [[nodiscard]] float width() const override { return view_width_; }
    [[nodiscard]] float height() const override { return view_height_; }
    [[nodiscard]] bool contains_at(const display::Transform& to_root,
                                   display::Point root_point) const override;

protected:
    ScrollingView(Runtime& runtime, float width, float height, ScrollerOptions options,
                  std::optional<display::Color> background);
    /// Wires the handlers; called by the factories once the object is owned.
    void attach();

    /// Sets the size of the scrolled content.
    void set_content_size(float width, float height);

    // Hooks for the table view's rows.
    virtual void touch_pressed(const input::TouchEvent&) {}
    virtual void drag_started() {}
    /// A move past the tap slop that mostly goes across a view that does not scroll across;
    /// true when the view takes it as a swipe instead of a drag.
    virtual bool swiped(const input::TouchEvent&, float, float) { return false; }
    virtual void touch_released(const input::TouchEvent&) {}
    virtual void touch_cancelled() {}
    virtual void offset_changed() {}

    Runtime& runtime_;
    std::shared_ptr<Scroller> scroller_;

private:
    struct TrackedTouch {
        int id = 0;
        display::Point start;
        bool from_child = false;
        bool owned = false;    // the view has the touch focus
        bool dragging = false; // past the slop, scrolling
        bool swiped = false;
        bool halted = false; // the touch only stopped a fast glide
        std::weak_ptr<display::DisplayObject> child;
    };

    bool handle(const input::TouchEvent& event, bool from_child);
    void start_drag(const input::TouchEvent& event);
    void abandon_touch();
    void notify(ScrollPhase phase, std::optional<ScrollDirection> direction = std::nullopt);
    void place_content();

    float view_width_;
    float view_height_;
    display::GroupPtr content_;
    std::shared_ptr<display::RectShape> background_;
    std::optional<TrackedTouch> touch_;
    std::optional<input::TouchPhase> last_phase_;
    bool locked_ = false;
};

} // namespace platform::widgets
