/*
 * Turns a row's touch phase into the state of its highlight and tells the caller whether to open
 * the row.
 */
#include "guide/common/row_touch.hpp"

namespace guide::common {

bool row_touched(platform::widgets::RowPhase phase, const platform::display::ObjectPtr& highlight,
                 shell::Lifetime& lifetime) {
    using platform::widgets::RowPhase;
    switch (phase) {
    case RowPhase::pressed:
        if (highlight)
            highlight->visible = true;
        return false;
    case RowPhase::released:
        if (highlight) {
            highlight->visible = true;
            // The timer holds a weak pointer because the row may be gone before it fires.
            lifetime.after(kRowHighlightMs,
                           [weak = std::weak_ptr<platform::display::DisplayObject>(highlight)] {
                               if (auto shown = weak.lock())
                                   shown->visible = false;
                           });
        }
        // True even without a highlight, so a row that is not drawn still opens.
        return true;
    default:
        if (highlight)
            highlight->visible = false;
        return false;
    }
}

} // namespace guide::common
