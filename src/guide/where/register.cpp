/*
 * Adds the routes section to the app: one section entry with its root screen, side-menu row and
 * home tile, then the factories of the list and detail screens.
 */
#include "guide/where/register.hpp"

#include "guide/where/screen_names.hpp"
#include "guide/where/where_detail.hpp"
#include "guide/where/where_home.hpp"

namespace guide::where {

void register_where(shell::App& app) {
    app.add_section({.key = "where",
                     .root = screens::where_home,
                     .menu = shell::MenuRow{.title = "Where",
                                            .subtitle = "Our Suggestions",
                                            .icon = "assets/img/where/ico_where_topo.png"},
                     .home_tile = shell::HomeTile{.name = "tile_where",
                                                  .picture = "assets/img/bt_where_",
                                                  .pressed_picture = "assets/img/bt_where_hover_",
                                                  .cell = shell::HomeCell{+1, 0}}});
    // The section entry gives its root by name only; this call binds where_home to a screen, and
    // the next binds where_detail.
    register_where_home(app);
    register_where_detail(app);
}

} // namespace guide::where
