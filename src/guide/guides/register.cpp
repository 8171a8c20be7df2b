/*
 * Adds the guides section to the app, with its menu row and home tile, and ties its two screen
 * names to the functions that build them. The one-argument overload packs the shipped tables and
 * passes them to the other, which does all the registering.
 */
#include "guide/guides/register.hpp"

#include "guide/guides/guide_detail.hpp"
#include "guide/guides/guides_home.hpp"
#include "guide/guides/screen_names.hpp"

namespace guide::guides {

void register_guides(shell::App& app) {
    register_guides(app, std::make_shared<const GuidesData>(
                             GuidesData{.languages = guide_languages(), .guides = guides_list()}));
}

void register_guides(shell::App& app, std::shared_ptr<const GuidesData> data) {
    app.add_section({.key = "guides",
                     .root = screens::guides_home,
                     .menu = shell::MenuRow{.title = "Guides",
                                            .subtitle = "Tayler-made tours",
                                            .icon = "assets/img/guides/ico_binoculos_topo.png"},
                     .home_tile = shell::HomeTile{.name = "tile_guides",
                                                  .picture = "assets/img/bt_guides_",
                                                  .pressed_picture = "assets/img/bt_guides_hover_",
                                                  .cell = shell::HomeCell{+1, 1}}});
    // The factory holds its own share of the data, so the tables outlive this call and every list
    // screen built later reads the same copy.
    app.register_screen(screens::guides_home,
                        [data](shell::App& a) { return make_guides_home(a, data); });
    app.register_screen(screens::guides_detail, make_guide_detail);
}

} // namespace guide::guides
