#pragma once
// Delivers touches to the display tree: front to back over what is under the finger, until a
// handler reports the touch handled; a focused touch goes to its object alone. A touch that
// ends near where it began, after no more than a short move, also makes a tap.

#include "platform/display/group.hpp"
#include "platform/input/events.hpp"

#include <map>
#include <vector>

namespace platform::input {

class TouchDispatcher {
public:
    /// Movement (points) beyond which a touch no longer makes a tap.
    static constexpr float tap_slop = 10;

    explicit TouchDispatcher(const display::GroupPtr& root) : root_(root) {}

    void touch(TouchPhase phase, display::Point at, int id = 0);

    /// Offers a wheel turn to the objects under the point, front-most first.
    void wheel(display::Point at, float steps);

    /// Focuses touch `id` on `object` (null releases it).
    void set_focus(int id, const std::shared_ptr<display::DisplayObject>& object);
    [[nodiscard]] std::shared_ptr<display::DisplayObject> focus_of(int id) const;

    /// Objects under a point that take touches (or taps), front-most first.
    [[nodiscard]] std::vector<std::shared_ptr<display::DisplayObject>> hit_test(display::Point at,
                                                                                bool taps) const;
    /// Every object under a point that would be drawn there, front-most first.
    [[nodiscard]] std::vector<std::shared_ptr<display::DisplayObject>>
    objects_at(display::Point at) const;

    /// Whether a touch is down.
    [[nodiscard]] bool active(int id) const { return touches_.contains(id); }
    /// Whether any touch is down.
    [[nodiscard]] bool any_active() const { return !touches_.empty(); }

private:
    struct ActiveTouch {
        display::Point start;
        std::weak_ptr<display::DisplayObject> focus;
        bool moved_far = false;
    };

    void dispatch_touch(const TouchEvent& base, ActiveTouch& state);
    void dispatch_tap(display::Point at);

    std::weak_ptr<display::Group> root_;
    std::map<int, ActiveTouch> touches_;
};

/// Makes an object swallow touches and taps: they are reported handled and go no further.
void ignore_events(display::DisplayObject& object);

} // namespace platform::input
