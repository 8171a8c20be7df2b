/*
 * Puts the favourites section into the app: first its root screen, side-menu row and home tile,
 * then the list screen behind them.
 */
#include "guide/favorites/register.hpp"

#include "guide/favorites/favourites_list.hpp"
#include "guide/favorites/screen_names.hpp"

namespace guide::favorites {

void register_favorites(shell::App& app) {
    // The root is given by name only, from the constant favorites_home; no screen object is made
    // here.
    app.add_section(
        {.key = "favorites",
         .root = screens::favorites_home,
         .menu = shell::MenuRow{.title = "Favorites",
                                .subtitle = "Favorites",
                                .icon = "assets/img/favorites/ico_favoritos_topo.png"},
         .home_tile = shell::HomeTile{.name = "btn_fav_home",
                                      .picture = "assets/img/fav_home.png",
                                      .pressed_picture = "assets/img/fav_home_press.png",
                                      .per_language = false}});
    register_favourites_list(app);
}

} // namespace guide::favorites
