/*
 * Tracks fingers by id from began to ended or cancelled, offers each phase to the focused object
 * or else to the objects under the finger, and afterwards turns a touch that stayed near its start
 * into a tap. Touches, taps and wheel turns all find their objects through the one recursive walk
 * in `collect`, whose result runs from front to back. Handlers run inside these calls and may
 * change the tree or the focus, so the loops work on lists of strong references.
 */
#include "platform/input/touch_dispatcher.hpp"

#include <cmath>

namespace platform::input {

using display::DisplayObject;
using display::Group;
using display::Point;

const char* to_string(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::began:
        return "began";
    case TouchPhase::moved:
        return "moved";
    case TouchPhase::ended:
        return "ended";
    case TouchPhase::cancelled:
        return "cancelled";
    }
    return "?";
}

void TouchEvent::set_focus(const std::shared_ptr<DisplayObject>& object) const {
    if (dispatcher != nullptr)
        dispatcher->set_focus(id, object);
}

namespace {

// `hit_testable` lets an object take hits while invisible or at alpha 0. Groups never come through
// here: for them only `visible` decides.
bool takes_hits(const DisplayObject& object) {
    return (object.visible && object.alpha > 0) || object.hit_testable;
}

// `parent_to_root` is the transform of the object's parent to the root, carried down the walk;
// the object's own is made only where it is needed (most objects of a list take no touch).
void collect(const std::shared_ptr<DisplayObject>& object, const display::Transform& parent_to_root,
             Point at, bool taps, bool only_handlers,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (auto* group = dynamic_cast<Group*>(object.get())) {
        if (!group->visible)
            return; // a hidden subtree takes nothing
        const display::Transform to_root = parent_to_root.compose(group->local_transform());
        // The clip is in the group's own coordinates, so the point is brought back from root
        // space; outside it the whole subtree is skipped.
        if (group->clip && !group->clip->contains(to_root.inverse().apply(at)))
            return;
        const auto& children = group->children();
        // Later children lie in front of earlier ones, hence the reverse order; the group itself
        // follows its children because it lies behind them.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            collect(*it, to_root, at, taps, only_handlers, out);
        // Checked only after the children, so a group without a handler still lets theirs be
        // found.
        if (only_handlers && (taps ? !group->on_tap : !group->on_touch))
            return;
        if (group->contains_at(to_root, at))
            out.push_back(object);
        return;
    }
    if (!takes_hits(*object))
        return;
    if (only_handlers && (taps ? !object->on_tap : !object->on_touch))
        return;
    if (object->contains_at(parent_to_root.compose(object->local_transform()), at))
        out.push_back(object);
}

} // namespace

std::vector<std::shared_ptr<DisplayObject>> TouchDispatcher::hit_test(Point at, bool taps) const {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    if (const auto root = root_.lock())
        collect(root, {}, at, taps, true, hits);
    return hits;
}

std::vector<std::shared_ptr<DisplayObject>> TouchDispatcher::objects_at(Point at) const {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    if (const auto root = root_.lock())
        collect(root, {}, at, false, false, hits);
    // The walk lets through `hit_testable` objects that are hidden and groups at alpha 0, which
    // must not count as drawn.
    std::erase_if(hits, [](const auto& o) { return !o->visible_on_screen() || o->alpha <= 0; });
    return hits;
}

void TouchDispatcher::set_focus(int id, const std::shared_ptr<DisplayObject>& object) {
    // An id that is not down is ignored, so a focus cannot be set before its touch begins. The
    // reference is weak: once the object is destroyed, the touch falls back to hit testing.
    if (const auto found = touches_.find(id); found != touches_.end()) {
        found->second.focus = object;
    }
}

std::shared_ptr<DisplayObject> TouchDispatcher::focus_of(int id) const {
    const auto found = touches_.find(id);
    return found == touches_.end() ? nullptr : found->second.focus.lock();
}

void TouchDispatcher::touch(TouchPhase phase, Point at, int id) {
    if (phase == TouchPhase::began) {
        // A repeated began for the same id starts over, dropping the old focus and start point.
        touches_[id] = ActiveTouch{at, {}, false};
    } else if (!touches_.contains(id)) {
        return; // a move or end of a touch we never saw begin
    }
    ActiveTouch& state = touches_[id];
    // Once set, this stays set, so a finger that wanders off and comes back makes no tap. From
    // (100, 100), a move to (106, 108) is exactly 10 points and still allows one; (107, 108) is
    // about 10.6 and does not.
    if (std::hypot(at.x - state.start.x, at.y - state.start.y) > tap_slop)
        state.moved_far = true;

    TouchEvent event;
    event.phase = phase;
    event.x = at.x;
    event.y = at.y;
    event.x_start = state.start.x;
    event.y_start = state.start.y;
    event.id = id;
    event.dispatcher = this;
    dispatch_touch(event, state);

    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
        const bool tap = phase == TouchPhase::ended && !touches_[id].moved_far;
        // Erased before the tap goes out, so a tap handler already finds this touch inactive.
        touches_.erase(id);
        if (tap)
            dispatch_tap(at);
    }
}

void TouchDispatcher::dispatch_touch(const TouchEvent& base, ActiveTouch& state) {
    // The focused object ends the search even if it has no `on_touch` or its handler returns
    // false.
    if (const auto focused = state.focus.lock()) {
        TouchEvent event = base;
        event.target = focused.get();
        if (focused->on_touch) {
            const auto handler = focused->on_touch; // the handler may replace itself
            handler(event);
        }
        return;
    }
    // Strong references keep every candidate alive while handlers add or remove objects.
    const auto hits = hit_test({base.x, base.y}, false);
    for (const auto& object : hits) {
        // A handler called earlier in this loop may have removed this one, and calling an empty
        // `std::function` throws.
        if (!object->on_touch)
            continue;
        TouchEvent event = base;
        event.target = object.get();
        const auto handler = object->on_touch;
        if (handler(event))
            break;
        // Focusing the touch claims it even when the handler returned false. The id is checked
        // first because `operator[]` would insert an entry for a touch that is gone.
        if (touches_.contains(base.id) && !touches_[base.id].focus.expired())
            break;
    }
}

// Hit-tests afresh at the point of release and ignores any focus the touch had.
void TouchDispatcher::dispatch_tap(Point at) {
    const auto hits = hit_test(at, true);
    for (const auto& object : hits) {
        if (!object->on_tap)
            continue;
        TapEvent event;
        event.x = at.x;
        event.y = at.y;
        event.target = object.get();
        const auto handler = object->on_tap;
        if (handler(event))
            break;
    }
}

void TouchDispatcher::wheel(Point at, float steps) {
    // `hit_test` would miss objects that have `on_wheel` but no `on_touch`.
    for (const auto& object : objects_at(at)) {
        if (object->on_wheel && object->on_wheel(steps, at))
            return;
    }
}

// Replaces any handlers the object had; `on_wheel` is left alone, so wheel turns are unaffected.
void ignore_events(DisplayObject& object) {
    object.on_touch = [](const TouchEvent&) { return true; };
    object.on_tap = [](const TapEvent&) { return true; };
}

} // namespace platform::input
