#pragma once
// Minimal screens under every name of the app, for tests of the spine alone.

#include "guide/shell/app.hpp"
#include "guide/shell/screen.hpp"
#include "guide/shell/screen_names.hpp"

#include <string>
#include <vector>

namespace testing_support {

/// A screen that only records the parameters it entered with.
class RecordingScreen final : public guide::shell::Screen {
public:
    RecordingScreen(guide::shell::App& app, std::vector<std::string>& log)
        : Screen(app), log_(log) {}
    void on_will_show(const platform::scenes::SceneParams* p) override {
        const auto& params = params_of(p);
        log_.push_back(scene_name() + (params.btn_fav ? " btn_fav" : "") +
                       (params.top_bar_group ? " top_bar_group" : ""));
    }

private:
    std::vector<std::string>& log_;
};

inline guide::shell::AppModules recording_screens(std::vector<std::string>& log) {
    guide::shell::AppModules modules;
    modules.register_screens = [&log](guide::shell::App& app) {
        namespace s = guide::shell::screens;
        for (const auto name :
             {s::home, s::spots_home, s::spots_list, s::spots_detail, s::favorites_home,
              s::favorites_detail, s::search_home, s::search_detail, s::where_home, s::where_detail,
              s::vips_home, s::vips_detail, s::guides_home, s::guides_detail}) {
            app.register_screen(name, [&log](guide::shell::App& a) {
                return std::make_unique<RecordingScreen>(a, log);
            });
        }
    };
    return modules;
}

} // namespace testing_support
