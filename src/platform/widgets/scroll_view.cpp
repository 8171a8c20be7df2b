/*
 * Adds a settable content size to ScrollingView: each size change passes through the base to the
 * shared scroller, which derives the scroll limits from it.
 */
#include "platform/widgets/scroll_view.hpp"

namespace platform::widgets {

std::shared_ptr<ScrollView> ScrollView::create(Runtime& runtime, ScrollViewOptions options) {
    auto view = std::make_shared<ScrollView>(Key{}, runtime, options);
    view->on_scroll = std::move(options.on_scroll);
    // Must follow make_shared, since the handlers take a weak pointer from shared_from_this, which
    // needs an owned object.
    view->attach();
    return view;
}

ScrollView::ScrollView(Key, Runtime& runtime, const ScrollViewOptions& options)
    : ScrollingView(runtime, options.width, options.height,
                    ScrollerOptions{.horizontal = options.horizontal,
                                    .vertical = options.vertical,
                                    .friction = options.friction,
                                    .momentum = options.momentum},
                    options.background),
      scroll_width_(options.scroll_width > 0 ? options.scroll_width : options.width),
      scroll_height_(options.scroll_height > 0 ? options.scroll_height : options.height) {
    // The base constructor made the content as large as the view, which leaves no room to scroll.
    // A view 480 high with a scroll height of 800 now gets a largest vertical offset of 320.
    set_content_size(scroll_width_, scroll_height_);
}

void ScrollView::set_scroll_width(float width) {
    scroll_width_ = width;
    set_content_size(scroll_width_, scroll_height_);
}

void ScrollView::set_scroll_height(float height) {
    scroll_height_ = height;
    set_content_size(scroll_width_, scroll_height_);
}

void ScrollView::scroll_to_position(float x, float y, double time_ms) {
    scroller_->scroll_to({x, y}, time_ms);
}

} // namespace platform::widgets
