/*
 * Assembles the functions through which the app gets its screens, its side menu and its content
 * database. Building the set does none of that work: each function runs when it is called with an
 * app, and reads what it needs, such as the language or the resource directory, at that moment.
 */
#include "guide/content/db.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/app.hpp"
#include "guide/shell/home_screen.hpp"
#include "guide/shell/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/spots/spot_detail.hpp"
#include "guide/spots/spots_home.hpp"
#include "guide/spots/spots_list.hpp"

namespace guide::shell {

AppModules standard_modules() {
    AppModules modules;
    modules.register_screens = [](App& app) {
        app.register_screen(screens::home, make_home_screen);
        // One set of services is shared by the three detail screens below. Each factory holds its
        // own shared pointer, so the services outlive this function and last as long as any of the
        // factories.
        const auto detail = std::make_shared<const spots::SpotDetailServices>(
            spots::SpotDetailServices{.pick = spots::uniform_picker()});
        using spots::SpotDetailVariant;
        app.register_screen(screens::spots_detail, [detail](App& a) {
            return spots::make_spot_detail(a, SpotDetailVariant::spots(), detail);
        });
        app.register_screen(screens::favorites_detail, [detail](App& a) {
            return spots::make_spot_detail(a, SpotDetailVariant::favorites(), detail);
        });
        app.register_screen(screens::search_detail, [detail](App& a) {
            return spots::make_spot_detail(a, SpotDetailVariant::search(), detail);
        });
        app.register_screen(screens::spots_home, spots::make_spots_home);
        spots::register_spots_list(app);
    };
    modules.install_side_menu = install_side_menu;
    modules.open_database = [](App& app) {
        const auto file = app.device().resource_dir() / "assets" / "db" / "db.sqlite3";
        // The database is opened for the app's language at the time of the call, and reports its
        // messages to the app's log.
        return std::make_shared<content::DB>(file, app.app_lang(),
                                             [](std::string_view line) { services::log(line); });
    };
    return modules;
}

} // namespace guide::shell
