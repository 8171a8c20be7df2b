/*
 * Lays six category tiles in two rows of three, measured up from the bottom of the visible area,
 * and opens the spots list when one is released. The tile's category travels in the move
 * parameters. The screen also takes over the app's shared background: it joins this view once
 * shown, and is removed and released once hidden.
 */
#include "guide/spots/spots_home.hpp"

#include "guide/services/log.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "guide/spots/screen_names.hpp"
#include "platform/widgets/button.hpp"

#include <string>

namespace guide::spots {

namespace {

using platform::scenes::SceneParams;

constexpr float tile_size = 100;
constexpr float tile_gap = 5;
constexpr float bottom_margin = 20;
constexpr float tile_pitch = tile_size + tile_gap;
constexpr double move_to_list_ms = 200;

class SpotsHome final : public shell::Screen {
public:
    explicit SpotsHome(shell::App& app) : Screen(app, Place::section_root) {}

    void on_create(const SceneParams*) override {
        const auto area = app_.stage().visible_area();
        const float centre_x = platform::display::Stage::content_width / 2;
        // Tiles are placed by their centres. With the visible bottom at 480, the lower row is
        // centred at 480 - 20 - 50 = 410 and the upper one a pitch higher, at 305.
        const float lower_row_y = area.bottom() - bottom_margin - tile_size / 2;
        const std::string& lang = app_.app_lang();
        for (std::size_t i = 0; i < category_tiles.size(); ++i) {
            // Image number and category are separate: the first tile shows picture 4 and opens
            // category 1.
            const auto [image_number, category] = category_tiles[i];
            const std::string n = std::to_string(image_number);
            auto tile = platform::widgets::Button::create(
                app_.runtime(),
                {.image = "assets/img/spots_cat" + n + "_" + lang + ".png",
                 .pressed_image = "assets/img/spots_cat" + n + "_hover_" + lang + ".png",
                 .width = tile_size,
                 .height = tile_size,
                 .on_release =
                     guard([this, category = category](const auto&) { open_category(category); })});
            tile->name = "spots_cat" + n;
            // Columns run -1, 0, 1 around the centre. Index 4 gives column 0 in the lower row, the
            // middle tile.
            const int column = static_cast<int>(i % 3) - 1;
            const int row_from_bottom = i < 3 ? 1 : 0;
            tile->x = centre_x + static_cast<float>(column) * tile_pitch;
            tile->y = lower_row_y - static_cast<float>(row_from_bottom) * tile_pitch;
            view().insert(tile);
        }
    }

    void on_did_show(const SceneParams*) override {
        // The home background leaves with this screen, behind the tiles.
        if (app_.bg)
            view().insert(0, app_.bg);
    }

    // Clearing the app's pointer as well drops its hold on the picture, and a later show or hide
    // passes it over until `app_.bg` is set again.
    void on_did_hide() override {
        if (!app_.bg)
            return;
        app_.bg->remove_self();
        app_.bg.reset();
    }

private:
    void open_category(int category) {
        auto params = std::make_shared<shell::MoveParams>();
        params->categ = category;
        app_.goToScreen(screens::spots_list, platform::scenes::Effect::cross_fade, move_to_list_ms,
                        params);
    }
};

} // namespace

std::unique_ptr<shell::Screen> make_spots_home(shell::App& app) {
    return std::make_unique<SpotsHome>(app);
}

} // namespace guide::spots
