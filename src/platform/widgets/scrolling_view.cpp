/*
 * Tracks one touch at a time and decides whether it is a press, a swipe or a drag, passing drags
 * to the scroller. Touches arrive through on_touch when they land on the view, or through
 * take_touch when a child passes them on; both lead to handle, which keeps its state in touch_.
 * The scroller answers through on_change and on_limit, which move the content group and inform the
 * listeners. Those callbacks exist only after attach, which needs an object already owned by a
 * shared_ptr.
 */
#include "platform/widgets/scrolling_view.hpp"

#include "platform/input/touch_dispatcher.hpp"
#include "platform/runtime.hpp"

#include <cmath>

namespace platform::widgets {

using display::Point;
using input::TouchEvent;
using input::TouchPhase;

ScrollingView::ScrollingView(Runtime& runtime, float width, float height, ScrollerOptions options,
                             std::optional<display::Color> background)
    : runtime_(runtime), scroller_(std::make_shared<Scroller>(runtime.clock(), options)),
      view_width_(width), view_height_(height), content_(display::Group::create()) {
    // The view's origin is its centre, so a view 320 wide is clipped from -160 to 160.
    clip = display::Rect{-width / 2, -height / 2, width, height};
    if (background) {
        background_ = display::RectShape::create(width, height, *background);
        background_->anchor_x = 0;
        background_->anchor_y = 0;
        background_->x = -width / 2;
        background_->y = -height / 2;
        insert(background_);
    }
    insert(content_);
    scroller_->set_extent(width, height, width, height);
    // Called directly because on_change is not wired until attach.
    place_content();
}

void ScrollingView::attach() {
    // The handlers are stored in the view and in the scroller it owns, so a shared pointer
    // captured here would keep the view alive forever.
    const std::weak_ptr<ScrollingView> weak =
        std::static_pointer_cast<ScrollingView>(shared_from_this());
    on_touch = [weak](const TouchEvent& event) {
        if (const auto self = weak.lock())
            self->handle(event, false);
        return true;
    };
    on_tap = [](const input::TapEvent&) { return true; };
    // A wheel step (or an arrow key, which the keyboard focus turns into one) scrolls by
    // most of a row at once.
    on_wheel = [weak](float steps, Point) {
        const auto self = weak.lock();
        // Returning false leaves the wheel step unconsumed while the view is locked or a finger
        // holds it; scrolling then would also stop the drag's motion.
        if (!self || self->locked_ || self->touch_)
            return false;
        constexpr float points_per_step = 48;
        const Point offset = self->scroller_->offset();
        // A positive step lowers the offset: one step at offset 100 asks for 52, and scroll_to
        // clamps the result at the ends.
        self->scroller_->scroll_to({offset.x, offset.y - steps * points_per_step}, 0);
        return true;
    };
    scroller_->on_change = [weak](Point offset) {
        if (const auto self = weak.lock()) {
            // The content is placed before the hook and the listener run, so both see it where the
            // new offset puts it.
            self->place_content();
            self->offset_changed();
            if (self->on_offset) {
                // The call goes through a copy, so the listener may replace or clear on_offset
                // while it is running.
                const auto listener = self->on_offset;
                listener(offset);
            }
        }
    };
    scroller_->on_limit = [weak](ScrollDirection direction) {
        if (const auto self = weak.lock())
            self->notify(ScrollPhase::limit_reached, direction);
    };
}

// Covers the view alone, however large the content is, so content scrolled out of sight does not
// widen the area that contains_at accepts.
display::Rect ScrollingView::local_extent() const {
    return {-view_width_ / 2, -view_height_ / 2, view_width_, view_height_};
}

bool ScrollingView::contains_at(const display::Transform& to_root, Point root_point) const {
    return local_extent().contains(to_root.inverse().apply(root_point));
}

void ScrollingView::set_content_size(float width, float height) {
    scroller_->set_extent(view_width_, view_height_, width, height);
}

void ScrollingView::place_content() {
    const Point offset = scroller_->offset();
    // In a view 320 wide, an offset of 50 puts the content's left edge at -210, which is 50 to the
    // left of the view's own edge at -160.
    content_->x = -view_width_ / 2 - offset.x;
    content_->y = -view_height_ / 2 - offset.y;
}

void ScrollingView::notify(ScrollPhase phase, std::optional<ScrollDirection> direction) {
    if (on_scroll) {
        const auto listener = on_scroll;
        listener(ScrollEvent{phase, direction});
    }
}

void ScrollingView::take_touch(const TouchEvent& event) {
    const auto keep = shared_from_this(); // the child's handler may be all that holds the view
    handle(event, true);
}

// Takes a touch from began to ended or cancelled. Events of a touch that is not tracked are
// swallowed, except that a child's move can open tracking midway. The result is true on each path.
bool ScrollingView::handle(const TouchEvent& event, bool from_child) {
    if (event.phase == TouchPhase::began) {
        if (touch_) {
            // One finger at a time; but a touch whose end never came here (its focus went
            // elsewhere) is over, and is let go as cancelled.
            const bool over = touch_->id == event.id || (event.dispatcher != nullptr &&
                                                         !event.dispatcher->active(touch_->id));
            if (!over)
                return true;
            abandon_touch();
        }
        last_phase_ = TouchPhase::began;
        TrackedTouch tracked;
        tracked.id = event.id;
        tracked.start = {event.x, event.y};
        tracked.from_child = from_child;
        // Must be read before stop, which clears the timer and the velocity it depends on.
        tracked.halted = scroller_->gliding_fast();
        scroller_->stop();
        if (from_child) {
            if (event.target != nullptr)
                tracked.child = event.target->weak_from_this();
        } else {
            tracked.owned = true;
            // A touch on the view itself is focused here at once. One from a child stays with the
            // child until start_drag, so that the child can still act on its release.
            event.set_focus(shared_from_this());
        }
        touch_ = tracked;
        notify(ScrollPhase::began);
        // A touch that merely halted a fast glide is not a press, so the rows do not react to it.
        if (!from_child && !tracked.halted)
            touch_pressed(event);
        return true;
    }

    if (!touch_ || touch_->id != event.id) {
        if (!from_child)
            return true;
        if (event.phase != TouchPhase::moved) {
            // Recorded even without tracking, so that last_phase tells how the child's touch
            // finished.
            last_phase_ = event.phase;
            return true;
        }
        // A child that starts passing its touch on in the middle of it.
        if (touch_) {
            if (event.dispatcher == nullptr || event.dispatcher->active(touch_->id))
                return true; // another finger has the view
            abandon_touch();
        }
        TrackedTouch tracked;
        tracked.id = event.id;
        // The distance is measured from where the touch first landed, not from the first move
        // passed on. Control then continues into the switch, so this same move can already start
        // the drag.
        tracked.start = {event.x_start, event.y_start};
        tracked.from_child = true;
        if (event.target != nullptr)
            tracked.child = event.target->weak_from_this();
        scroller_->stop();
        touch_ = tracked;
        notify(ScrollPhase::began);
    }
    // Also stops the cancelled phase that start_drag sends to a child, should the child pass it
    // back, from ending the drag just begun.
    if (from_child && touch_->owned)
        return true; // the view has taken this touch over already

    switch (event.phase) {
    case TouchPhase::began:
        break;
    case TouchPhase::moved: {
        const float dx = event.x - touch_->start.x;
        const float dy = event.y - touch_->start.y;
        if (!touch_->dragging && !touch_->swiped &&
            std::hypot(dx, dy) > input::TouchDispatcher::tap_slop) {
            if (swiped(event, dx, dy)) {
                touch_->swiped = true;
                last_phase_ = TouchPhase::moved;
            } else {
                start_drag(event);
            }
        }
        // Tested again because start_drag calls the child's handler and a hook, which may have
        // ended the touch.
        if (touch_ && touch_->dragging) {
            last_phase_ = TouchPhase::moved;
            if (!locked_)
                scroller_->drag({event.x, event.y});
            notify(ScrollPhase::moved);
        }
        break;
    }
    case TouchPhase::ended:
    case TouchPhase::cancelled: {
        last_phase_ = event.phase;
        // Copied and cleared first, so the hooks and listeners below find no active touch.
        const TrackedTouch done = *touch_;
        touch_.reset();
        if (done.dragging && !locked_) {
            // Only a real lift may glide; a cancelled drag stops, or springs back if it is past a
            // limit.
            scroller_->end_drag(event.phase == TouchPhase::ended);
        } else {
            // The touch may have halted a spring past a limit when it began, and without a drag
            // nothing else would bring the content back.
            scroller_->settle();
        }
        // Press hooks are completed only for a touch that stayed a plain press on the view itself.
        const bool clean = !done.dragging && !done.swiped && !done.halted && !done.from_child;
        if (clean && event.phase == TouchPhase::ended)
            touch_released(event);
        if (clean && event.phase == TouchPhase::cancelled)
            touch_cancelled();
        notify(ScrollPhase::ended);
        break;
    }
    }
    return true;
}

// Closes a touch whose end was not seen here, without a glide. If end_drag has started a spring,
// settle sees the motion and leaves it alone.
void ScrollingView::abandon_touch() {
    const TrackedTouch done = *touch_;
    touch_.reset();
    if (done.dragging && !locked_)
        scroller_->end_drag(false);
    scroller_->settle();
    if (!done.from_child)
        touch_cancelled();
    notify(ScrollPhase::ended);
}

void ScrollingView::start_drag(const TouchEvent& event) {
    TrackedTouch& tracked = *touch_;
    tracked.dragging = true;
    if (!tracked.owned) {
        // Set before the child's handler runs, since handle relies on it to ignore what the child
        // passes back.
        tracked.owned = true;
        event.set_focus(shared_from_this());
        if (const auto child = tracked.child.lock(); child && child->on_touch) {
            // The child gets an altered copy, because the original event is still in use by the
            // caller. It is reached through a weak pointer, as it may have been removed since the
            // touch began.
            TouchEvent cancel = event;
            cancel.phase = TouchPhase::cancelled;
            cancel.target = child.get();
            const auto handler = child->on_touch;
            handler(cancel);
        }
    }
    drag_started();
    // Anchored at the present finger position rather than at the touch's start, so the content
    // does not jump by the slop distance when the drag begins.
    if (!locked_)
        scroller_->begin_drag({event.x, event.y});
}

} // namespace platform::widgets
