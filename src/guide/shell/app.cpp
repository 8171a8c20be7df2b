#include "guide/shell/app.hpp"

#include "guide/services/default_banners.hpp"
#include "guide/services/language.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"
#include "platform/display/image.hpp"

#include <algorithm>
#include <cmath>

namespace guide::shell {

using platform::input::Key;
using platform::input::KeyPhase;
using platform::scenes::Effect;
using platform::scenes::MoveOptions;

namespace {
constexpr double location_reregistration_ms = 60000;
}

App::App(platform::Runtime& runtime, const AppModules& modules)
    : runtime_(runtime), documents_(runtime.device().documents_dir(),
                                    [&device = runtime.device()] { device.documents_replaced(); }),
      block_overlay_(runtime.stage()), alerts_(runtime) {
    if (modules.register_screens)
        modules.register_screens(*this);

    // 1-2. Display settings.
    device().set_status_bar(platform::device::StatusBarStyle::dark);
    stage().background = {0, 0, 0, 1};
    startup_trace_.push_back("display");

    // 3.1 Utilities: the documents directory for the persisted tables, the block overlay.
    startup_trace_.push_back("utilities");
    // 3.2-3.3 Translation table and interface language.
    const auto& setting = device().language_setting();
    translations_ = std::make_unique<services::Translations>(services::choose_language(
        setting ? std::optional<std::string_view>(*setting) : std::nullopt));
    startup_trace_.push_back("translations");
    startup_trace_.push_back("language");
    // 3.4 Side menu and top bar.
    if (modules.install_side_menu) {
        modules.install_side_menu(*this);
        startup_trace_.push_back("side menu");
    }
    // 3.5 Start state.
    bg.reset();
    favoritos_ = std::make_unique<services::Favourites>(documents_);
    banners_default_ = services::reset_default_banners(documents_);
    startup_trace_.push_back("start state");
    // 3.6 Position tracking.
    start_position_tracking();
    startup_trace_.push_back("position");
    // 4. The query object.
    if (modules.open_database) {
        db_ = modules.open_database(*this);
        startup_trace_.push_back("database");
    }
    // 5-7.
    goToScreen(screens::home);
    startup_trace_.push_back("home");
    wait_for_transition = false;
    runtime_.set_key_handler(
        [this](const platform::input::KeyEvent& event) { return onKeyEvent(event); });
    startup_trace_.push_back("keys");
}

App::~App() {
    runtime_.set_key_handler({});
    runtime_.device().set_location_listener({});
    // Screens hold references into the app: they go first, then the modules.
    runtime_.scenes().discard_all_but_current();
    if (const auto shown = runtime_.scenes().showing())
        runtime_.scenes().discard(*shown);
    runtime_.scenes().update();
    modules_.clear();
}

void App::start_position_tracking() {
    clock().after(
        location_reregistration_ms, [this](const auto&) { addLocationListener(); }, 0);
    addLocationListener();
}

void App::addLocationListener() {
    runtime_.device().set_location_listener([this](const platform::device::LocationUpdate& update) {
        if (update.error) {
            position_.locationHandler(services::LocationError{*update.error});
        } else {
            position_.locationHandler(services::PositionFix{update.latitude, update.longitude});
        }
    });
}

void App::register_screen(std::string_view name, ScreenFactory factory) {
    runtime_.scenes().register_scene(
        std::string(name), [this, factory = std::move(factory)] { return factory(*this); });
}

void App::goToScreen(std::string_view target, MoveOptions options) {
    const std::string name(target);
    if (!runtime_.scenes().registered(name)) {
        services::log("no screen named \"" + name + "\" yet; staying on " +
                      getCurrent().value_or("nothing"));
        return;
    }
    history_.record(name);
    runtime_.scenes().go_to(name, std::move(options));
}

void App::goToScreen(std::string_view target, Effect effect, double time,
                     std::shared_ptr<MoveParams> params) {
    goToScreen(target, MoveOptions{effect, time, std::move(params)});
}

bool App::side_menu_open() const {
    return stage().screen_layer().x > stage().visible_area().x + 100;
}

void App::make_hidden_home_background() {
    auto image = platform::display::Image::create(assets(), "assets/img/bg_fade.png", 320, 480);
    if (!image) {
        services::log("the home background assets/img/bg_fade.png is missing");
        bg.reset();
        return;
    }
    image->name = "bg";
    image->x = platform::display::Stage::content_width / 2;
    image->y = platform::display::Stage::content_height / 2;
    image->visible = false;
    stage().root().insert(0, image);
    bg = image;
}

namespace {

bool is_section_root(const std::string& screen) {
    for (const std::string_view key : screens::menu_items_go_to) {
        const std::string stem = "assets.scripts." + std::string(key);
        if (screen == stem + ".home" || screen == stem + ".spots_list")
            return true;
    }
    return false;
}

// One tenth up or down, kept on the tenths so that ten steps from 1 land exactly on 0.
float stepped_volume(float volume, int direction) {
    const float tenths = std::round(volume * 10) + static_cast<float>(direction);
    return std::clamp(tenths / 10, 0.0f, 1.0f);
}

} // namespace

bool App::onKeyEvent(const platform::input::KeyEvent& event) {
    const std::string current = getCurrent().value_or("");
    if (event.key == Key::back && event.phase == KeyPhase::up && !wait_for_transition) {
        if (current.size() > 19 && side_menu_open()) {
            if (menu != nullptr)
                menu->show_side_menu();
        } else if (current == screens::home) {
            device().request_exit();
        } else if (map != nullptr && map->is_open()) {
            map->close_map_overlay_func2();
        } else if (is_section_root(current)) {
            make_hidden_home_background();
            discard_all_but_current();
            goToScreen(screens::home, Effect::cross_fade, 200);
        } else if (current == screens::search_home) {
            const auto previous = getPrevious();
            if (previous)
                goToScreen(*previous, Effect::cross_fade, 50, std::make_shared<MoveParams>());
            discard(screens::search_home);
        } else if (current == screens::search_detail) {
            auto params = std::make_shared<MoveParams>();
            if (stash.btn_fav) {
                params->btn_fav = std::exchange(stash.btn_fav, nullptr);
                params->is_favorito = std::exchange(stash.is_favorito, std::nullopt);
            }
            goToScreen(screens::search_home, Effect::slide_from_left, 200, params);
        } else if (const auto previous = getPrevious()) {
            auto params = std::make_shared<MoveParams>();
            if (stash.btn_fav) {
                params->btn_fav = std::exchange(stash.btn_fav, nullptr);
                params->is_favorito = std::exchange(stash.is_favorito, std::nullopt);
                params->row_index = std::exchange(stash.row_index, std::nullopt);
            }
            // The title bar stays still over the slide: screens first, then the bar in front
            // of them on the display root.
            stage().screen_layer().to_front();
            if (top_bar_group)
                stage().root().insert(top_bar_group);
            params->top_bar_group = top_bar_group;
            goToScreen(*previous, Effect::slide_from_left, 200, params);
        }
    } else if (event.key == Key::menu && event.phase == KeyPhase::up && !wait_for_transition &&
               current != screens::search_detail && current != screens::search_home &&
               current != screens::home && !(map != nullptr && map->is_open())) {
        if (menu != nullptr)
            menu->show_side_menu();
    } else if (event.key == Key::volume_up && event.phase == KeyPhase::down) {
        if (device().volume() < 1)
            device().set_volume(stepped_volume(device().volume(), +1));
    } else if (event.key == Key::volume_down && event.phase == KeyPhase::down) {
        if (device().volume() > 0)
            device().set_volume(stepped_volume(device().volume(), -1));
    }
    return true;
}

} // namespace guide::shell
