#pragma once
// Minimal screens under every name of the app, for tests of the spine alone. Each one answers
// Back and Menu as the real screen of that name does, so that the key rules can be tested
// without building real screens.

#include "guide/shell/app.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"

#include <string>
#include <vector>

namespace testing_support {

/// How a screen of a given name answers the hardware keys.
enum class KeyRole { home, section_root, inner, search, search_detail };

inline KeyRole key_role_of(std::string_view name) {
    namespace s = guide::screens;
    if (name == s::home)
        return KeyRole::home;
    if (name == s::search_home)
        return KeyRole::search;
    if (name == s::search_detail)
        return KeyRole::search_detail;
    for (const auto section : {s::spots_home, s::spots_list, s::where_home, s::vips_home,
                               s::guides_home, s::favorites_home})
        if (name == section)
            return KeyRole::section_root;
    return KeyRole::inner;
}

/// A screen that only records the parameters it entered with.
class RecordingScreen final : public guide::shell::Screen {
public:
    RecordingScreen(guide::shell::App& app, std::vector<std::string>& log,
                    KeyRole role = KeyRole::inner)
        : Screen(app, role == KeyRole::section_root ? Place::section_root : Place::inner),
          log_(log), role_(role) {}
    void on_will_show(const platform::scenes::SceneParams* p) override {
        const auto& params = params_of(p);
        log_.push_back(scene_name() + (params.btn_fav ? " btn_fav" : "") +
                       (params.top_bar_group ? " top_bar_group" : ""));
    }
    [[nodiscard]] bool shows_top_bar() const override {
        return role_ == KeyRole::section_root || role_ == KeyRole::inner;
    }
    void on_back() override {
        switch (role_) {
        case KeyRole::home:
            app_.device().request_exit();
            break;
        case KeyRole::search:
            app_.return_to_opener(guide::screens::search_home, 50);
            break;
        case KeyRole::search_detail:
            app_.go_back_to(guide::screens::search_home);
            break;
        default:
            Screen::on_back();
        }
    }
    void on_menu() override {
        if (role_ == KeyRole::inner || role_ == KeyRole::section_root)
            Screen::on_menu();
    }

private:
    std::vector<std::string>& log_;
    KeyRole role_;
};

inline guide::shell::AppModules recording_screens(std::vector<std::string>& log) {
    guide::shell::AppModules modules;
    modules.register_screens = [&log](guide::shell::App& app) {
        namespace s = guide::screens;
        for (const auto name :
             {s::home, s::spots_home, s::spots_list, s::spots_detail, s::favorites_home,
              s::favorites_detail, s::search_home, s::search_detail, s::where_home, s::where_detail,
              s::vips_home, s::vips_detail, s::guides_home, s::guides_detail}) {
            app.register_screen(name, [&log, name](guide::shell::App& a) {
                return std::make_unique<RecordingScreen>(a, log, key_role_of(name));
            });
        }
    };
    return modules;
}

} // namespace testing_support
