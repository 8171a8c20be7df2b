#pragma once
// Opening a detail screen from a list: the list's title bar, the map overlay's close control
// and the shared top-bar buttons go into one group on the display root that stays still over
// the slide (the detail takes it over, and hands it back on Back), the detail is built anew
// and slides in from the right.

#include "guide/shell/app.hpp"
#include "platform/display/object.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace guide::common {

struct DetailHandover {
    /// The detail screen to open; it is discarded first, so it is built for this POI.
    std::string_view detail;
    /// What the move hands the detail (the POI, the row's favourite button...).
    std::shared_ptr<shell::MoveParams> params;
    /// The list's own title bar parts, which go into the still group with the shared ones.
    /// Empty: the detail builds its own bar and no group is handed over.
    std::vector<platform::display::ObjectPtr> own_title_bar;
    /// Whether the map overlay's close control goes into the group (the lists without a map
    /// leave it where it is).
    bool with_map_close = true;
};

/// Opens the detail, or does nothing (and says why in the log) while a move runs or when the
/// detail does not exist. True when the move started.
bool open_detail(shell::App& app, DetailHandover handover);

} // namespace guide::common
