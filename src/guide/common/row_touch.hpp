#pragma once
// How every list answers a touch on one of its rows: the pressed highlight shows while the
// finger is down, shows on release and goes 300 ms later, and any other phase (a drag, a lost
// touch) hides it at once.

#include "guide/shell/lifetime.hpp"
#include "platform/display/object.hpp"
#include "platform/widgets/table_view.hpp"

namespace guide::common {

inline constexpr double kRowHighlightMs = 300;

/// Shows or hides `highlight` (null: the row is not drawn) for `phase`; the later hiding runs
/// through `lifetime`, the list's own. True on release: the row opens its detail.
bool row_touched(platform::widgets::RowPhase phase, const platform::display::ObjectPtr& highlight,
                 shell::Lifetime& lifetime);

} // namespace guide::common
