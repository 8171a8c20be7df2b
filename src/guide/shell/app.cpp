#include "guide/shell/app.hpp"

#include "guide/services/default_banners.hpp"
#include "guide/services/language.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/home_background.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/display/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace guide::shell {

using platform::input::Key;
using platform::input::KeyPhase;
using platform::scenes::Effect;
using platform::scenes::MoveOptions;

namespace {
constexpr double location_reregistration_ms = 60000;
}

App::App(platform::Runtime& runtime, const AppModules& modules)
    : runtime_(runtime),
      documents_(runtime.device().documents_dir(), services::system_file_system(),
                 [&device = runtime.device()] { device.documents_replaced(); }),
      block_overlay_(runtime.stage()), alerts_(runtime), toast_(runtime) {
    if (modules.register_screens)
        modules.register_screens(*this);

    // 1-2. Display settings.
    device().set_status_bar(platform::device::StatusBarStyle::dark);
    stage().background = {0, 0, 0, 1};

    // 3.1 The documents directory and the block overlay are made with the members above.
    // 3.2-3.3 Translation table and interface language.
    const auto& setting = device().language_setting();
    translations_ = std::make_unique<services::Translations>(services::choose_language(
        setting ? std::optional<std::string_view>(*setting) : std::nullopt));
    for (const auto& section : sections_)
        translations_->add(section.texts);
    // 3.4 Side menu and top bar.
    if (modules.install_side_menu)
        modules.install_side_menu(*this);
    // 3.5 Start state.
    bg.reset();
    documents_.remove_stale_temporary_files(
        std::to_array({services::kFavouritesFileName, services::kDefaultBannersFileName}));
    favoritos_ = std::make_unique<services::Favourites>(documents_);
    // A heart shown as kept must not be lost without a word: once for each run of failures.
    favoritos_->on_save_failure([this] { toast_.show(tr("Your favourite could not be saved")); });
    banners_default_ = services::reset_default_banners(documents_);
    // 3.6 Position tracking.
    start_position_tracking();
    // 4. The query object.
    if (modules.open_database)
        db_ = modules.open_database(*this);
    if (db_)
        catalogue_ = content::Catalogue(*db_);
    // 5-7.
    runtime_.scenes().set_on_showing([this](platform::scenes::Scene& scene) {
        if (auto* screen = dynamic_cast<Screen*>(&scene))
            screen_showing(*screen);
    });
    goToScreen(screens::home);
    runtime_.set_key_handler(
        [this](const platform::input::KeyEvent& event) { return onKeyEvent(event); });
    // While a move runs the controls do not act, and screen readers are told so.
    runtime_.set_controls_disabled([this] { return !input_free(); });
    fitted_area_ = stage().visible_area();
    stage().on_visible_area_changed = [this] { refit_to_window(); };
}

App::~App() {
    stage().on_visible_area_changed = {};
    runtime_.set_key_handler({});
    runtime_.set_controls_disabled({});
    runtime_.scenes().set_on_showing({});
    runtime_.device().set_location_listener({});
    if (location_timer_)
        clock().timers.cancel(*location_timer_);
    if (refit_timer_)
        clock().timers.cancel(*refit_timer_);
    alerts_.dismiss_all();
    // Screens hold references into the app: they go first, then the modules.
    runtime_.scenes().discard_all_but_current();
    if (const auto shown = runtime_.scenes().showing())
        runtime_.scenes().discard(*shown);
    runtime_.scenes().update();
    modules_.clear();
    // The factories hold this app; a runtime that goes on must not build a screen with them.
    for (const auto& name : registered_)
        runtime_.scenes().unregister_scene(name);
}

void App::start_position_tracking() {
    // The app owns this timer and cancels it when it goes; nothing else may outlive it.
    location_timer_ = clock().after(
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

void App::add_section(Section section) {
    for (const auto screen : section.kept_in_history)
        history_.keep_when_left_back(screen);
    if (translations_)
        translations_->add(section.texts);
    sections_.push_back(std::move(section));
}

const Section* App::section_rooted_at(std::string_view screen) const {
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [screen](const Section& s) { return s.root == screen; });
    return found != sections_.end() ? &*found : nullptr;
}

bool App::over_home_background(std::string_view screen) const {
    if (screen == screens::home)
        return true;
    const Section* section = section_rooted_at(screen);
    return section != nullptr && section->over_home_background;
}

void App::register_screen(std::string_view name, ScreenFactory factory) {
    // A second factory under a name (a test's stand-in) replaces the first.
    if (std::find(registered_.begin(), registered_.end(), name) == registered_.end())
        registered_.emplace_back(name);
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
    // No alert outlives the screen that raised it.
    alerts_.dismiss_all();
    if (built_for_other_shape_.erase(name) > 0 && runtime_.scenes().built(name) &&
        getCurrent() != name)
        options.params = params_to_build_again(name);
    history_.record(name);
    entries_[name] = {options.effect, options.time};
    arrival_params_[name] = options.params;
    runtime_.scenes().go_to(name, std::move(options));
}

void App::goToScreen(std::string_view target, Effect effect, double time,
                     std::shared_ptr<MoveParams> params) {
    goToScreen(target, MoveOptions{effect, time, std::move(params)});
}

bool App::input_free() const {
    return !runtime_.scenes().moving() && !input_gate_.held();
}

void App::refit_to_window() {
    const auto current = getCurrent();
    auto& scenes = runtime_.scenes();
    if (refit_timer_) {
        clock().timers.cancel(*refit_timer_);
        refit_timer_.reset();
    }
    if (scenes.moving()) {
        refit_timer_ = clock().after(platform::anim::Clock::frame_ms, [this](const auto&) {
            refit_timer_.reset();
            refit_to_window();
        });
        return;
    }
    if (!current || !scenes.built(*current))
        return;
    if (menu != nullptr) {
        if (side_menu_open())
            menu->show_side_menu();
        menu->fit_to_window();
    }
    const auto found = arrival_params_.find(*current);
    auto params = found != arrival_params_.end() ? found->second : nullptr;
    // A title bar handed over by the screen behind was laid along the old visible area's top
    // edge: it moves with that edge.
    const platform::display::Rect area = stage().visible_area();
    if (const auto* handed = dynamic_cast<const MoveParams*>(params.get());
        handed != nullptr && handed->top_bar_group) {
        handed->top_bar_group->x += area.x - fitted_area_.x;
        handed->top_bar_group->y += area.y - fitted_area_.y;
    }
    fitted_area_ = area;
    for (const auto& name : scenes.built_names())
        if (name != *current)
            built_for_other_shape_.insert(name);
    scenes.discard(*current);
    scenes.go_to(*current, MoveOptions{Effect::none, 0, std::move(params)});
    runtime_.request_redraw();
}

platform::scenes::ParamsPtr App::params_to_build_again(const std::string& name) {
    runtime_.scenes().discard(name);
    const auto found = arrival_params_.find(name);
    const auto* first = found != arrival_params_.end()
                            ? dynamic_cast<const MoveParams*>(found->second.get())
                            : nullptr;
    auto params =
        first != nullptr ? std::make_shared<MoveParams>(*first) : std::make_shared<MoveParams>();
    // The title bar it handed to the screen in front was laid out for the old shape; the
    // screen builds its own again.
    params->top_bar_group = nullptr;
    if (top_bar_group) {
        top_bar_group->remove_self();
        top_bar_group = nullptr;
    }
    return params;
}

void App::make_hidden_home_background() {
    auto image = platform::display::Image::create(assets(), home_background_picture,
                                                  home_background_width, home_background_height);
    if (!image) {
        services::log(std::string("the home background ") + home_background_picture +
                      " is missing");
        bg.reset();
        return;
    }
    image->name = "bg";
    image->x = home_background_x;
    image->y = home_background_y;
    image->visible = false;
    stage().root().insert(0, image);
    bg = image;
}

namespace {

// One tenth up or down, kept on the tenths so that ten steps from 1 land exactly on 0.
float stepped_volume(float volume, int direction) {
    const float tenths = std::round(volume * 10) + static_cast<float>(direction);
    return std::clamp(tenths / 10, 0.0f, 1.0f);
}

} // namespace

content::DB& App::db() const {
    if (!db_)
        throw std::logic_error("this app was started without a content database; ask has_db()");
    return *db_;
}

void App::screen_showing(Screen& screen) {
    if (TopBar* bar = top_bar_of(*this)) {
        if (!screen.shows_top_bar()) {
            bar->hide_and_release();
        } else {
            const bool was_shown = bar->shown();
            bar->show_and_catch();
            // Brought by this screen alone, the buttons fade in with it; kept from the screen
            // before (a slide, a move between sections), they stay still.
            const auto entry = entries_.find(screen.scene_name());
            if (!was_shown && entry != entries_.end() &&
                entry->second.effect == Effect::cross_fade && entry->second.time > 0)
                bar->fade_in(entry->second.time);
        }
    }
    // What another window saved since this one last looked shows here too.
    favoritos_->refresh();
    screen.show_favourites(*favoritos_);
}

Screen* App::current_screen() const {
    const auto current = getCurrent();
    if (!current)
        return nullptr;
    return dynamic_cast<Screen*>(runtime_.scenes().find(*current));
}

void App::go_home() {
    make_hidden_home_background();
    discard_all_but_current();
    goToScreen(screens::home, Effect::cross_fade, 200);
}

void App::go_back() {
    const auto previous = getPrevious();
    if (!previous)
        return;
    auto params = std::make_shared<MoveParams>();
    if (stash.btn_fav) {
        params->btn_fav = std::exchange(stash.btn_fav, nullptr);
        params->is_favorito = std::exchange(stash.is_favorito, std::nullopt);
        params->row_index = std::exchange(stash.row_index, std::nullopt);
    }
    // The title bar stays still over the slide: screens first, then the bar in front of them
    // on the display root. Not a group another screen holds: a screen reached without one must
    // not pull that screen's title bar out onto the display root, where nothing takes it back.
    const Screen* shown = current_screen();
    const bool ours =
        top_bar_group && (top_bar_group->parent() == &stage().root() ||
                          (shown != nullptr && top_bar_group->lies_under(shown->view())));
    hold_title_bar_still(*this, ours ? top_bar_group : nullptr);
    if (ours)
        params->top_bar_group = top_bar_group;
    goToScreen(*previous, Effect::slide_from_left, 200, params);
}

void App::go_back_to(std::string_view target) {
    auto params = std::make_shared<MoveParams>();
    if (stash.btn_fav) {
        params->btn_fav = std::exchange(stash.btn_fav, nullptr);
        params->is_favorito = std::exchange(stash.is_favorito, std::nullopt);
    }
    goToScreen(target, Effect::slide_from_left, 200, params);
}

void App::return_to_opener(std::string_view current, double fade_ms) {
    if (const auto previous = getPrevious())
        goToScreen(*previous, Effect::cross_fade, fade_ms, std::make_shared<MoveParams>());
    discard(current);
}

void Screen::on_back() {
    if (place_ == Place::section_root)
        app_.go_home();
    else
        app_.go_back();
}

void Screen::on_menu() {
    if (app_.menu != nullptr)
        app_.menu->show_side_menu();
}

bool App::onKeyEvent(const platform::input::KeyEvent& event) {
    const bool released = event.phase == KeyPhase::up && input_free();
    const bool map_open = map != nullptr && map->is_open();
    if (event.key == Key::back && released) {
        if (alerts_.showing()) {
            // As on a phone: Back answers an alert as its first button, which is its cancel.
            alerts_.answer(0);
        } else if (side_menu_open() && getCurrent() != screens::home) {
            if (menu != nullptr)
                menu->show_side_menu();
        } else if (map_open) {
            map->close_map_overlay_func2();
        } else if (auto* screen = current_screen()) {
            screen->on_back();
        }
    } else if (event.key == Key::menu && released && !alerts_.showing() && !map_open) {
        if (auto* screen = current_screen())
            screen->on_menu();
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
