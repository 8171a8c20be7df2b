#pragma once
// What a section tells the app about itself. The side menu, the home screen, the top bar's
// search button and the screen history read these descriptions; none of them names a section.
// A section hands its one description to `App::add_section` from its `register_<section>`.

#include "guide/services/translation_table.hpp"
#include "platform/scenes/scene.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace guide::shell {

/// The section's row in the side menu.
struct MenuRow {
    std::string_view title;    ///< translation key
    std::string_view subtitle; ///< translation key
    std::string_view icon;     ///< picture path
    /// The screen the row opens when it is not the section's root.
    std::string_view screen = {};
};

/// A cell of the home screen's two-by-two grid of tiles.
struct HomeCell {
    int column; ///< -1 left, +1 right
    int row;    ///< 0 upper, 1 lower
};

/// The section's button on the home screen.
struct HomeTile {
    std::string_view name;            ///< the button's object name
    std::string_view picture;         ///< path, or the path before "<lang>.png" (per_language)
    std::string_view pressed_picture; ///< the same for the pressed look
    bool per_language = true;
    /// Its cell in the grid; the small button in the top-right corner when absent.
    std::optional<HomeCell> cell;
};

struct Section {
    /// Names the section's objects ("menu_row_<key>").
    std::string_view key;
    /// The first screen: where the home tile leads, and the menu row unless it says otherwise.
    std::string_view root;
    std::optional<MenuRow> menu;
    std::optional<HomeTile> home_tile;
    /// How the root enters from the home screen.
    platform::scenes::Effect entry_effect = platform::scenes::Effect::cross_fade;
    /// The root lies over the home background and shows no title bar (the spot categories):
    /// the background stays behind it when home moves there.
    bool over_home_background = false;
    /// The top bar's search button opens the root.
    bool opens_from_search_button = false;
    /// Screens that stay in the history when left for the screen before them: the move is
    /// recorded as a new entry instead of a step back.
    std::vector<std::string_view> kept_in_history;
    /// The interface texts the section adds to the app's table.
    std::span<const services::TranslationEntry> texts;
};

} // namespace guide::shell
