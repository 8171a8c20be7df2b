#include "guide/shell/app.hpp"
#include "guide/shell/home_screen.hpp"
#include "guide/shell/screen_names.hpp"

namespace guide::shell {

AppModules standard_modules() {
    AppModules modules;
    modules.register_screens = [](App& app) {
        app.register_screen(screens::home, make_home_screen);
    };
    return modules;
}

} // namespace guide::shell
