#pragma once
// A clipped view over content that may be taller or wider than it. A finger drags the content
// along the directions that are on, with momentum and a settable friction; past a limit it
// follows like a rubber band and springs back. The listener hears of the touch phases and of
// each arrival at a limit, with the direction in which the content was moving ("right" when
// it was dragged rightwards against its left edge); an arrival is reported once, again only
// after the content has left that limit or on a later touch. An axis that is on reports its
// limits even when its content fits the view, so a sideways swipe over a vertical list can
// be told. Children hand their touches over with `take_touch` (see scrolling_view.hpp).
// Every touch and tap on the view is consumed.

#include "platform/widgets/scrolling_view.hpp"

namespace platform::widgets {

struct ScrollViewOptions {
    float width = 320;
    float height = 480;
    /// The scrollable size; 0 takes the view's own.
    float scroll_width = 0;
    float scroll_height = 0;
    bool horizontal = true;
    bool vertical = true;
    float friction = 0.972f;
    bool momentum = true;
    std::optional<display::Color> background;
    ScrollListener on_scroll;
};

class ScrollView final : public ScrollingView {
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<ScrollView> create(Runtime& runtime, ScrollViewOptions options);
    ScrollView(Key, Runtime& runtime, const ScrollViewOptions& options);

    void set_scroll_width(float width);
    void set_scroll_height(float height);
    [[nodiscard]] float scroll_width() const { return scroll_width_; }
    [[nodiscard]] float scroll_height() const { return scroll_height_; }

    void set_horizontal(bool on) { scroller_->options.horizontal = on; }
    void set_vertical(bool on) { scroller_->options.vertical = on; }

    /// Scrolls so that content point (x, y) is at the view's top-left corner, as far as the
    /// limits allow, at once or over `time_ms`.
    void scroll_to_position(float x, float y, double time_ms = 0);

private:
    float scroll_width_;
    float scroll_height_;
};

} // namespace platform::widgets
