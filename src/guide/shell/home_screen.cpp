#include "guide/shell/home_screen.hpp"

#include "guide/services/log.hpp"
#include "guide/shell/pictures.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "platform/widgets/button.hpp"

namespace guide::shell {

namespace {

using platform::display::ObjectPtr;
using platform::scenes::Effect;
using platform::scenes::SceneParams;

constexpr float tile_width = 140;
constexpr float tile_height = 116;
constexpr float tile_gap = 10;
constexpr float tile_column_offset = 75; // from the content area's centre
constexpr float tiles_bottom_margin = 20;
constexpr float fav_size = 30;
constexpr float fav_margin = 10;
constexpr double move_ms = 400;

struct Tile {
    std::string_view section;
    std::string_view normal_prefix;
    std::string_view pressed_prefix;
    int column; // -1 left, +1 right
    int row;    // 0 upper, 1 lower
};

constexpr Tile tiles[] = {
    {"spots", "assets/img/bt_spots_", "assets/img/bt_spots_hover_", -1, 0},
    {"where", "assets/img/bt_where_", "assets/img/bt_where_hover_", +1, 0},
    {"vips", "assets/img/bt_vips_", "assets/img/bt_vips_hover_", -1, 1},
    {"guides", "assets/img/bt_guides_", "assets/img/bt_guides_hover_", +1, 1},
};

class HomeScreen final : public Screen {
public:
    using Screen::Screen;

    void on_create(const SceneParams*) override {
        make_background();
        make_favourites_button();
        make_tiles();
    }

    void on_will_show(const SceneParams*) override {
        leaving_ = false;
        if (TopBar* bar = top_bar_of(app_)) {
            bar->set_visible(false);
            bar->set_home_catching(false);
            bar->set_search_catching(false);
        }
    }

    void on_did_show(const SceneParams*) override {
        if (!app_.bg)
            make_background();
        if (app_.bg) {
            app_.bg->visible = true;
            app_.stage().root().insert(0, app_.bg);
        }
        if (TopBar* bar = top_bar_of(app_))
            bar->take_into(app_.stage().root());
        app_.discard_all_but_current();
    }

    /// Back on the first screen leaves the app; it has no side menu.
    void on_back() override { app_.device().request_exit(); }
    void on_menu() override {}

    void on_did_hide() override {
        // A screen that lies over the background (the spot categories) keeps it, and shows no
        // top bar.
        if (const Screen* next = app_.current_screen(); next && next->shares_home_background())
            return;
        if (app_.bg) {
            app_.bg->remove_self();
            app_.bg.reset();
        }
        if (TopBar* bar = top_bar_of(app_)) {
            bar->set_visible(true);
            bar->set_search_catching(true);
        }
    }

private:
    void make_background() {
        // A background left behind by a move home (made hidden) gives way to this screen's own.
        if (app_.bg)
            app_.bg->remove_self();
        app_.bg = picture_or_log(app_.assets(), "assets/img/bg_fade.png",
                                 platform::display::Stage::content_width,
                                 platform::display::Stage::content_height);
        if (!app_.bg)
            return;
        app_.bg->name = "bg";
        app_.bg->x = platform::display::Stage::content_width / 2;
        app_.bg->y = platform::display::Stage::content_height / 2;
        view().insert(0, app_.bg);
    }

    void make_favourites_button() {
        const auto area = app_.stage().visible_area();
        btn_fav_home_ = make_button("assets/img/fav_home.png", "assets/img/fav_home_press.png",
                                    fav_size, fav_size, "favorites");
        btn_fav_home_->name = "btn_fav_home";
        btn_fav_home_->x = area.right() - fav_margin - fav_size / 2;
        btn_fav_home_->y = area.y + app_.stage().status_bar_height() + fav_margin + fav_size / 2;
        view().insert(btn_fav_home_);
    }

    void make_tiles() {
        const auto area = app_.stage().visible_area();
        const float lower_y = area.bottom() - tiles_bottom_margin - tile_height / 2;
        const float centre_x = platform::display::Stage::content_width / 2;
        for (const Tile& tile : tiles) {
            auto button = make_button(home_tile_picture(tile.normal_prefix, app_.app_lang()),
                                      home_tile_picture(tile.pressed_prefix, app_.app_lang()),
                                      tile_width, tile_height, tile.section);
            button->name = "tile_" + std::string(tile.section);
            button->x = centre_x + static_cast<float>(tile.column) * tile_column_offset;
            button->y = lower_y - static_cast<float>(1 - tile.row) * (tile_height + tile_gap);
            view().insert(button);
        }
    }

    ObjectPtr make_button(const std::string& normal, const std::string& pressed, float width,
                          float height, std::string_view section) {
        for (const auto& path : {normal, pressed})
            warn_if_missing(app_.assets(), path);
        return platform::widgets::Button::create(
            app_.runtime(),
            {.image = normal,
             .pressed_image = pressed,
             .width = width,
             .height = height,
             .on_release = guard([this, section](const auto&) { on_release(section); })});
    }

    // The one release handler of the tiles and the favourites button.
    void on_release(std::string_view section) {
        const std::string target = "assets.scripts." + std::string(section) + ".home";
        // A second release while the first move runs would move twice.
        if (leaving_)
            return;
        if (!app_.runtime().scenes().registered(target)) {
            app_.goToScreen(target); // logs; the home screen stays as it is
            return;
        }
        leaving_ = true;
        if (btn_fav_home_) {
            btn_fav_home_->remove_self();
            btn_fav_home_.reset();
        }
        Effect effect = Effect::zoom_out_in_fade;
        if (section != "spots") {
            effect = Effect::cross_fade;
            // Back into the content, at the bottom, so that it fades out with the screen.
            if (app_.bg)
                view().insert(0, app_.bg);
        }
        auto params = std::make_shared<MoveParams>();
        params->top_bar_group = nullptr;
        app_.goToScreen(target, effect, move_ms, params);
    }

    ObjectPtr btn_fav_home_;
    bool leaving_ = false;
};

} // namespace

std::unique_ptr<Screen> make_home_screen(App& app) {
    return std::make_unique<HomeScreen>(app);
}

void register_home(App& app) {
    app.register_screen(screens::home, make_home_screen);
}

std::string home_tile_picture(std::string_view prefix, std::string_view app_lang) {
    return std::string(prefix) + std::string(app_lang) + ".png";
}

} // namespace guide::shell
