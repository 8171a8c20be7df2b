/*
 * Adds the personalities section to the app: one section entry, with its root screen, side-menu
 * row and home tile, followed by the factories of the list and detail screens.
 */
#include "guide/vips/register.hpp"

#include "guide/vips/screen_names.hpp"
#include "guide/vips/vips_detail.hpp"
#include "guide/vips/vips_home.hpp"

namespace guide::vips {

void register_vips(shell::App& app) {
    app.add_section({.key = "vips",
                     .root = screens::vips_home,
                     .menu = shell::MenuRow{.title = "Vips",
                                            .subtitle = "Calvessa Personality Choises",
                                            .icon = "assets/img/vips/ico_vips_topo.png"},
                     .home_tile = shell::HomeTile{.name = "tile_vips",
                                                  .picture = "assets/img/bt_vips_",
                                                  .pressed_picture = "assets/img/bt_vips_hover_",
                                                  .cell = shell::HomeCell{-1, 1}}});
    // The section's root above is only a name, vips_home, and this call ties that name to a
    // screen.
    register_vips_home(app);
    register_vips_detail(app);
}

} // namespace guide::vips
