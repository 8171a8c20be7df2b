#include "guide/shell/home_screen.hpp"

#include "guide/services/log.hpp"
#include "guide/shell/home_background.hpp"
#include "guide/shell/pictures.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "platform/widgets/button.hpp"

namespace guide::shell {

namespace {

using platform::display::ObjectPtr;
using platform::scenes::SceneParams;

constexpr float tile_width = 140;
constexpr float tile_height = 116;
constexpr float tile_gap = 10;
constexpr float tile_column_offset = 75; // from the content area's centre
constexpr float tiles_bottom_margin = 20;
constexpr float corner_size = 30;
constexpr float corner_margin = 10;
constexpr double move_ms = 400;

class HomeScreen final : public Screen {
public:
    using Screen::Screen;

    void on_create(const SceneParams*) override {
        make_background();
        make_tiles();
    }

    void on_will_show(const SceneParams*) override { leaving_ = false; }

    void on_did_show(const SceneParams*) override {
        if (!app_.bg)
            make_background();
        if (app_.bg) {
            app_.bg->visible = true;
            app_.stage().root().insert(0, app_.bg);
        }
        app_.discard_all_but_current();
    }

    /// Back on the first screen leaves the app; it has no side menu.
    void on_back() override { app_.device().request_exit(); }
    void on_menu() override {}

    void on_did_hide() override {
        // A screen that lies over the background (the spot categories) keeps it.
        if (app_.over_home_background(app_.getCurrent().value_or("")))
            return;
        if (app_.bg) {
            app_.bg->remove_self();
            app_.bg.reset();
        }
    }

private:
    void make_background() {
        // A background left behind by a move home (made hidden) gives way to this screen's own.
        if (app_.bg)
            app_.bg->remove_self();
        app_.bg = picture_or_log(app_.assets(), home_background_picture, home_background_width,
                                 home_background_height);
        if (!app_.bg)
            return;
        app_.bg->name = "bg";
        app_.bg->x = home_background_x;
        app_.bg->y = home_background_y;
        view().insert(0, app_.bg);
    }

    void make_tiles() {
        const auto area = app_.stage().visible_area();
        const float lower_y = area.bottom() - tiles_bottom_margin - tile_height / 2;
        const float centre_x = platform::display::Stage::content_width / 2;
        for (const Section& section : app_.sections()) {
            if (!section.home_tile)
                continue;
            const HomeTile& tile = *section.home_tile;
            const auto picture = [&](std::string_view path) {
                return tile.per_language ? home_tile_picture(path, app_.app_lang())
                                         : std::string(path);
            };
            if (tile.cell) {
                auto button = make_button(picture(tile.picture), picture(tile.pressed_picture),
                                          tile_width, tile_height, section);
                button->x = centre_x + static_cast<float>(tile.cell->column) * tile_column_offset;
                button->y =
                    lower_y - static_cast<float>(1 - tile.cell->row) * (tile_height + tile_gap);
                button->name = std::string(tile.name);
                view().insert(button);
            } else {
                // The one small button in the top-right corner.
                corner_button_ = make_button(picture(tile.picture), picture(tile.pressed_picture),
                                             corner_size, corner_size, section);
                corner_button_->name = std::string(tile.name);
                corner_button_->x = area.right() - corner_margin - corner_size / 2;
                corner_button_->y =
                    area.y + app_.stage().status_bar_height() + corner_margin + corner_size / 2;
                view().insert(corner_button_);
            }
        }
    }

    ObjectPtr make_button(const std::string& normal, const std::string& pressed, float width,
                          float height, const Section& section) {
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

    // The one release handler of the tiles and the corner button.
    void on_release(const Section& section) {
        const std::string target(section.root);
        // A second release while the first move runs would move twice.
        if (leaving_)
            return;
        if (!app_.runtime().scenes().registered(target)) {
            app_.goToScreen(target); // logs; the home screen stays as it is
            return;
        }
        leaving_ = true;
        if (corner_button_) {
            corner_button_->remove_self();
            corner_button_.reset();
        }
        // Back into the content, at the bottom, so that it fades out with the screen, unless
        // the section's root lies over it.
        if (!section.over_home_background && app_.bg)
            view().insert(0, app_.bg);
        auto params = std::make_shared<MoveParams>();
        params->top_bar_group = nullptr;
        app_.goToScreen(target, section.entry_effect, move_ms, params);
    }

    ObjectPtr corner_button_;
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
