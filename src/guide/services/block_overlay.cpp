/*
 * Puts up a touch-blocking rectangle and takes it down again. `overlay_` is the whole state: set
 * means up, and creating starts with a removal, so two never stack.
 */
#include "guide/services/block_overlay.hpp"

#include "platform/input/touch_dispatcher.hpp"

namespace guide::services {

void BlockOverlay::createBlockOverlay() {
    removeBlockOverlay();
    const auto area = stage_.visible_area();
    overlay_ = platform::display::RectShape::create(area.width, area.height, {0, 0, 0, 0});
    overlay_->name = "blockOverlay";
    overlay_->x = platform::display::Stage::content_width / 2;
    overlay_->y = platform::display::Stage::content_height / 2;
    overlay_->visible = false;
    // Needed because the rectangle is invisible: it must still be found by touches for
    // `ignore_events` to act on them.
    overlay_->hit_testable = true;
    platform::input::ignore_events(*overlay_);
    stage_.root().insert(overlay_);
}

void BlockOverlay::removeBlockOverlay() {
    if (!overlay_)
        return;
    overlay_->visible = false;
    overlay_->remove_self();
    overlay_.reset();
}

} // namespace guide::services
