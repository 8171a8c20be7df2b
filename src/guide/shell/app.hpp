#pragma once
// The guide app: its shared state, its start-up and the hardware key handler. One object
// owns everything the screens share, so that a test process can run many independent apps.

#include "guide/content/catalogue.hpp"
#include "guide/services/block_overlay.hpp"
#include "guide/services/documents.hpp"
#include "guide/services/favourites.hpp"
#include "guide/services/position.hpp"
#include "guide/services/translations.hpp"
#include "guide/shell/input_gate.hpp"
#include "guide/shell/move_params.hpp"
#include "guide/shell/screen_history.hpp"
#include "guide/shell/section.hpp"
#include "guide/shell/toast.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/alert.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace guide::shell {

class Screen;

/// The favourite state a detail screen leaves for the Back key to hand to its list.
struct FavouriteStash {
    std::shared_ptr<platform::display::DisplayObject> btn_fav;
    std::optional<bool> is_favorito;
    std::optional<int> row_index;
    void clear() { *this = {}; }
};

/// What the key handler needs of the side menu; the side menu module provides it.
class MenuControl {
public:
    virtual ~MenuControl() = default;
    /// Opens the menu when closed, closes it when open.
    virtual void show_side_menu() = 0;
    /// Whether the menu is open: from the moment it starts to open until it starts to close.
    [[nodiscard]] virtual bool is_open() const = 0;
    /// The visible area changed shape: what the menu laid out along its edges is laid out
    /// again.
    virtual void fit_to_window() {}
};

/// What the key handler needs of the map overlay; the map overlay module provides it.
class MapControl {
public:
    virtual ~MapControl() = default;
    /// Whether the map view is up (`myMap` present).
    [[nodiscard]] virtual bool is_open() const = 0;
    virtual void close_map_overlay_func2() = 0;
};

class App;

/// The parts of the app that start-up brings up in its fixed order. The real app uses
/// `guide::app_modules()` (the composition root above the sections); tests may leave parts
/// out.
struct AppModules {
    /// Registers every screen with its factory (before anything moves).
    std::function<void(App&)> register_screens;
    /// Builds the side menu and the top bar's shared buttons.
    std::function<void(App&)> install_side_menu;
    /// Opens the content database; throws std::runtime_error naming the file and the reason.
    std::function<std::shared_ptr<content::DB>(App&)> open_database;
};

class App {
public:
    using ScreenFactory = std::function<std::unique_ptr<Screen>(App&)>;

    /// Runs the start-up. Throws std::runtime_error (one clear line: what failed and how to
    /// mend it) when the content database cannot be opened.
    App(platform::Runtime& runtime, const AppModules& modules);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    [[nodiscard]] platform::Runtime& runtime() const { return runtime_; }
    [[nodiscard]] platform::display::Stage& stage() const { return runtime_.stage(); }
    [[nodiscard]] platform::display::Assets& assets() const { return runtime_.assets(); }
    [[nodiscard]] platform::anim::Clock& clock() const { return runtime_.clock(); }
    [[nodiscard]] platform::device::Device& device() const { return runtime_.device(); }

    // Shared state.
    [[nodiscard]] const std::string& app_lang() const { return translations_->app_lang(); }
    /// The translation of `key` in the interface language (the app's `__`).
    [[nodiscard]] std::string tr(std::string_view key) const { return translations_->tr(key); }
    [[nodiscard]] const services::Translations& translations() const { return *translations_; }
    /// The favourites' one owner. Screens read a mark from here when they draw it and again
    /// each time they show (`screen_showing`); none keeps a copy that outlives its showing.
    [[nodiscard]] services::Favourites& favoritos() { return *favoritos_; }
    [[nodiscard]] const std::vector<std::string>& banners_default() const {
        return banners_default_;
    }
    [[nodiscard]] const services::Documents& documents() const { return documents_; }
    [[nodiscard]] services::PositionTracker& position() { return position_; }
    /// What the screens read of the content, typed; it answers empty when the app started
    /// without a database (tests may, the app never does).
    [[nodiscard]] const content::Catalogue& content() const { return catalogue_; }
    /// The query object itself, for tests and tools that ask it directly; only absent in
    /// tests that start without a database (`has_db()`).
    [[nodiscard]] content::DB& db() const;
    [[nodiscard]] bool has_db() const { return static_cast<bool>(db_); }
    [[nodiscard]] services::BlockOverlay& block_overlay() { return block_overlay_; }
    /// The app's alerts: one at a time, answered on the event thread.
    [[nodiscard]] platform::widgets::AlertService& alerts() { return alerts_; }
    /// The short message in front of the screen that says what went wrong in the background.
    [[nodiscard]] Toast& toast() { return toast_; }

    // The keys' gate.
    /// Holds the hardware keys back until the hold is released (or dropped with the tween
    /// or screen that carries it).
    [[nodiscard]] InputHold hold_input() { return input_gate_.hold(); }
    /// Whether a hold is out.
    [[nodiscard]] bool input_held() const { return input_gate_.held(); }
    /// Whether the keys may act: no screen move runs and no hold is out.
    [[nodiscard]] bool input_free() const;

    FavouriteStash stash;
    /// The title bar objects handed from a list to its detail screen and back.
    platform::display::GroupPtr top_bar_group;
    /// The home background, shared with the spot categories screen, or null.
    std::shared_ptr<platform::display::DisplayObject> bg;
    /// Makes `bg` (hidden, behind everything on the display root) as the moves home do.
    void make_hidden_home_background();

    // Side menu and map overlay, registered by their modules (null while absent).
    MenuControl* menu = nullptr;
    MapControl* map = nullptr;
    /// Whether the side menu is open, as the menu keeps it (not where the screen layer lies,
    /// which at rest is already far right of the visible edge in a wide window).
    [[nodiscard]] bool side_menu_open() const { return menu != nullptr && menu->is_open(); }

    // Sections.
    /// Takes a section's description (from its `register_<section>`, before anything moves):
    /// its menu row, home tile and history rules take effect and its texts join the table.
    void add_section(Section section);
    /// The sections in the order they were added: the side menu's order.
    [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }
    /// The section whose root is `screen`, or null.
    [[nodiscard]] const Section* section_rooted_at(std::string_view screen) const;
    /// Whether `screen` shows the home background and no title bar: the home screen and a
    /// root that lies over the background.
    [[nodiscard]] bool over_home_background(std::string_view screen) const;

    // Screens and moves.
    void register_screen(std::string_view name, ScreenFactory factory);
    /// Every screen registered, in the order it was.
    [[nodiscard]] const std::vector<std::string>& registered_screens() const { return registered_; }
    /// Records the move in the history, then asks the screen manager for it. A move to a
    /// screen that does not exist (yet) logs and changes nothing.
    void goToScreen(std::string_view target, platform::scenes::MoveOptions options = {});
    void goToScreen(std::string_view target, platform::scenes::Effect effect, double time,
                    std::shared_ptr<MoveParams> params = nullptr);
    [[nodiscard]] std::optional<std::string> getPrevious() const { return history_.getPrevious(); }
    [[nodiscard]] std::optional<std::string> getCurrent() const { return history_.getCurrent(); }
    [[nodiscard]] const ScreenHistory& history() const { return history_; }
    void discard(std::string_view name) { runtime_.scenes().discard(std::string(name)); }
    void discard_all_but_current() { runtime_.scenes().discard_all_but_current(); }

    /// The hardware key handler; true for every event. Back and Menu, once released while no
    /// move runs, first answer what lies in front (an alert, the side menu, the map) and are
    /// otherwise the shown screen's to decide (`Screen::on_back`, `Screen::on_menu`).
    bool onKeyEvent(const platform::input::KeyEvent& event);

    // The standard moves back, for screens to choose from in `on_back`.
    /// Home with a cross-fade, every other screen discarded (Back on a section's first screen).
    void go_home();
    /// To the screen before with the slide from the left, carrying the detail's favourite
    /// stash and keeping the title bar group still in front of both screens.
    void go_back();
    /// To `target` with the slide from the left, carrying the stash's favourite state only.
    void go_back_to(std::string_view target);
    /// To the screen before with a cross-fade of `fade_ms`, then discards `current` (a
    /// screen that is opened over others and forgotten when left).
    void return_to_opener(std::string_view current, double fade_ms);
    /// Builds the shown screen afresh, with what its move handed it, for a visible area that
    /// changed shape: screens lay their bars out along the visible edges when built. A side
    /// menu that is open closes first. Screens kept behind it (a list under its detail) are
    /// built again when next shown.
    void refit_to_window();
    /// The one point where a screen about to show, built anew or shown again, reads the
    /// shared state it shows: it sets every favourite mark it holds from `favoritos()`, so a
    /// change made on another screen (the search, a detail, another list) is never stale
    /// on the screen below. The screen manager calls it just before the screen's own
    /// `on_will_show`.
    void screen_showing(Screen& screen);

    /// The shown screen when it is one of the guide's.
    [[nodiscard]] Screen* current_screen() const;

    /// Extra per-app modules (side menu, map overlay, alerts...) that live as long as the app.
    /// Owned here so they go before the runtime.
    void keep(std::shared_ptr<void> module) { modules_.push_back(std::move(module)); }

private:
    void start_position_tracking();
    void addLocationListener();

    // Discards a screen built for another shape and gives what it was first handed, for
    // building it again.
    platform::scenes::ParamsPtr params_to_build_again(const std::string& name);

    platform::Runtime& runtime_;
    services::Documents documents_;
    std::unique_ptr<services::Translations> translations_;
    std::unique_ptr<services::Favourites> favoritos_;
    std::vector<std::string> banners_default_;
    services::PositionTracker position_;
    services::BlockOverlay block_overlay_;
    platform::widgets::AlertService alerts_;
    Toast toast_;
    ScreenHistory history_;
    InputGate input_gate_;
    // Shared so that the app needs no definition of it; nothing else holds it.
    std::shared_ptr<content::DB> db_;
    content::Catalogue catalogue_;
    std::vector<std::shared_ptr<void>> modules_;
    std::optional<platform::anim::TimerId> location_timer_;
    // A refit asked for during a move waits for the move to end.
    std::optional<platform::anim::TimerId> refit_timer_;
    std::vector<std::string> registered_;
    // What the last move to each screen handed it, for building it again in place.
    std::map<std::string, platform::scenes::ParamsPtr, std::less<>> arrival_params_;
    // Screens kept behind the shown one when the window changed shape: each is built again
    // for the new shape when it is next shown.
    std::set<std::string, std::less<>> built_for_other_shape_;
    // The visible area the screens were last fitted to.
    platform::display::Rect fitted_area_;
    std::vector<Section> sections_;
    struct Entry {
        platform::scenes::Effect effect;
        double time;
    };
    /// How each screen was last asked to enter, for the top bar to follow.
    std::map<std::string, Entry, std::less<>> entries_;
};

/// The title of the app's own alerts.
inline constexpr const char* kAlertTitle = "CalvessaLumivar";

} // namespace guide::shell
