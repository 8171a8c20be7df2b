#pragma once
// The bar under a list's title bar that opens and closes its drop-down picker: the grey band,
// the label in capitals with the magnifier to its left, the small arrow on its lower edge and
// one touch area over the whole bar.

#include "guide/content/selection_filter.hpp"
#include "guide/shell/app.hpp"
#include "platform/display/group.hpp"

#include <functional>
#include <string>

namespace guide::common {

inline constexpr float kFilterBarHeight = 38;
inline constexpr platform::display::Color kFilterBarColor{0.2f, 0.2f, 0.21f, 1};

struct FilterBarLook {
    /// The label, as the interface says it; shown in capitals.
    std::string label;
    /// The bar's top edge: the title bar's bottom.
    float top = 0;
    /// The two lines that close a title bar off from the bar, on its top edge.
    bool title_lines = false;
};

struct FilterBar {
    /// The arrow, pointing down while the picker is closed; the picker turns it.
    platform::display::ObjectPtr arrow;
    /// The mark beside the label, shown while the applied choice leaves something out.
    platform::display::ObjectPtr mark;
    /// The bar's lower edge.
    float bottom = 0;
};

/// The mark that tells a filter is on: a small dot of the accent colour centred on (x, y),
/// in `view`, hidden until the screen shows it.
platform::display::ObjectPtr make_filter_mark(platform::display::Group& view, float x, float y);

/// Whether a picker's choice leaves something out: its "all" entry (id 0) is not the chosen.
[[nodiscard]] bool filters_some_out(const content::SelectionMap& choice);

/// Lays the bar out across the visible area in `view`; a tap anywhere on it runs `on_tap`.
FilterBar build_filter_bar(shell::App& app, platform::display::Group& view,
                           const FilterBarLook& look, std::function<void()> on_tap);

} // namespace guide::common
