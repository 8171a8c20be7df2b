/*
 * Fills the three callbacks of shell::AppModules. Building the struct opens and registers nothing:
 * each lambda works on the App it is handed when it is called.
 */
#include "guide/app_modules.hpp"

#include "guide/content/db.hpp"
#include "guide/favorites/register.hpp"
#include "guide/guides/register.hpp"
#include "guide/search/register.hpp"
#include "guide/services/log.hpp"
#include "guide/shell/home_screen.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/spots/register.hpp"
#include "guide/vips/register.hpp"
#include "guide/where/register.hpp"

namespace guide {

shell::AppModules app_modules() {
    shell::AppModules modules;
    modules.register_screens = [](shell::App& app) {
        shell::register_home(app);
        // The side menu lists the sections in this order.
        spots::register_spots(app);
        where::register_where(app);
        vips::register_vips(app);
        guides::register_guides(app);
        favorites::register_favorites(app);
        search::register_search(app);
    };
    modules.install_side_menu = shell::install_side_menu;
    modules.open_database = [](shell::App& app) {
        // The database is looked up under the device's resource folder, so it follows whichever
        // folder the device was given.
        const auto file = app.device().resource_dir() / "assets" / "db" / "db.sqlite3";
        // The language is read when the database is opened. The lambda captures nothing, so the
        // database may keep it without tying it to the App's lifetime.
        return std::make_shared<content::DB>(file, app.app_lang(),
                                             [](std::string_view line) { services::log(line); });
    };
    return modules;
}

} // namespace guide
