/*
 * Describes the spots section to the app and registers its screens. The section's root is the
 * categories screen, while its menu row names the list, so the two entries differ on purpose of
 * navigation. The list and the detail variants are registered by their own functions, and the
 * detail is given its services from here.
 */
#include "guide/spots/register.hpp"

#include "guide/services/translation_table.hpp"
#include "guide/spots/screen_names.hpp"
#include "guide/spots/spot_detail.hpp"
#include "guide/spots/spots_home.hpp"
#include "guide/spots/spots_list.hpp"

namespace guide::spots {

namespace {

// The way back from a list that a filter left empty.
constexpr services::TranslationEntry kTexts[] = {
    {"Show all spots", "Ver todos os locais", "Show all spots", "Voir tous les lieux",
     "Ver todos los lugares"},
};

} // namespace

void register_spots(shell::App& app) {
    app.add_section({.key = "spots",
                     .root = screens::spots_home,
                     .menu = shell::MenuRow{.title = "Spots",
                                            .subtitle = "Find the best places",
                                            .icon = "assets/img/spots/ico_spots_topo.png",
                                            .screen = screens::spots_list},
                     .home_tile = shell::HomeTile{.name = "tile_spots",
                                                  .picture = "assets/img/bt_spots_",
                                                  .pressed_picture = "assets/img/bt_spots_hover_",
                                                  .cell = shell::HomeCell{-1, 0}},
                     .entry_effect = platform::scenes::Effect::zoom_out_in_fade,
                     .over_home_background = true,
                     // Its categories tab moves back to the screen before without leaving it.
                     .kept_in_history = {screens::spots_list},
                     .texts = kTexts});
    app.register_screen(screens::spots_home, make_spots_home);
    register_spots_list(app);
    // The three detail variants share this one services object, and so one random engine. Only
    // `pick` is set here; `SpotDetailScreen::open_map` turns to the map overlay when no `open_map`
    // function is present.
    register_spot_detail_screens(app, std::make_shared<const SpotDetailServices>(
                                          SpotDetailServices{.pick = uniform_picker()}));
}

} // namespace guide::spots
