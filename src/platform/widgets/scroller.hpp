#pragma once
// The motion of scrolled content: an offset kept within its limits at rest, following a
// finger while dragged (with a rubber band past the limits), gliding on after a release with
// a friction applied every frame, springing back when let go past a limit, and tweening to a
// given offset. It reports each change of offset and each arrival at a limit, naming the
// direction in which the content was moving.

#include "platform/anim/clock.hpp"
#include "platform/display/geometry.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::widgets {

/// The direction in which the content moves: content dragged to the right ends at its left
/// limit, so a limit reached that way is `right`.
enum class ScrollDirection { left, right, up, down };

/// "left", "right", "up" or "down".
const char* to_string(ScrollDirection direction);

struct ScrollerOptions {
    bool horizontal = true;
    bool vertical = true;
    /// Share of the speed kept from one frame of 1000/30 ms to the next after a release.
    float friction = 0.972f;
    /// Whether the content glides on after a release.
    bool momentum = true;
};

class Scroller : public std::enable_shared_from_this<Scroller> {
public:
    Scroller(anim::Clock& clock, ScrollerOptions options);
    Scroller(const Scroller&) = delete;
    Scroller& operator=(const Scroller&) = delete;

    ScrollerOptions options;

    /// The offset: the content point shown at the view's top-left corner.
    [[nodiscard]] display::Point offset() const { return offset_; }
    [[nodiscard]] display::Point max_offset() const;
    /// Sizes of the view and of the content; the offset is brought back within the limits.
    void set_extent(float view_width, float view_height, float content_width, float content_height);
    [[nodiscard]] float content_width() const { return content_width_; }
    [[nodiscard]] float content_height() const { return content_height_; }

    /// Moves to `target` (clamped to the limits), at once or over `time_ms`.
    void scroll_to(display::Point target, double time_ms);
    /// Halts any glide, spring or tween where the content stands.
    void stop();
    /// Springs back inside the limits when the content stands past one (a drag halted there).
    void settle();
    /// Whether the content moves on by itself (glide, spring or tween).
    [[nodiscard]] bool moving() const;
    /// Whether a glide is under way faster than a finger would notice stopping.
    [[nodiscard]] bool gliding_fast() const;

    /// A finger starts to drag from `at` (root points): the content follows from here.
    void begin_drag(display::Point at);
    void drag(display::Point at);
    /// The finger is lifted: glide on (when `glide`), or spring back inside the limits.
    void end_drag(bool glide = true);

    std::function<void(display::Point offset)> on_change;
    std::function<void(ScrollDirection)> on_limit;

private:
    struct Sample {
        double time;
        display::Point at;
    };

    void apply(display::Point offset);
    void glide_frame();
    void spring_back();
    void note_limits(display::Point raw, display::Point finger_move, bool dragging);
    void reset_limit_flags();

    anim::Clock& clock_;
    display::Point offset_;
    float view_width_ = 0, view_height_ = 0;
    float content_width_ = 0, content_height_ = 0;

    bool dragging_ = false;
    display::Point drag_anchor_;
    display::Point offset_at_anchor_;
    std::vector<Sample> samples_;

    display::Point velocity_; // points per ms
    std::optional<anim::TimerId> glide_timer_;
    std::optional<anim::TweenId> tween_;
    bool reported_[4] = {false, false, false, false};
};

} // namespace platform::widgets
