#pragma once
// Small stand-ins for the section screens, registered under their names beside the app's own
// screens: each has a title bar, shows the top bar's buttons as the section screens do, counts
// what reaches its body, and records its life.

#include "guide/app_modules.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "support/harness.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// What the stand-in screens saw.
struct SectionLog {
    std::vector<std::string> events;                 ///< "built <name>", "destroyed <name>"
    std::map<std::string, std::optional<int>> categ; ///< `categ` of the last entry, by screen
    std::map<std::string, bool> had_top_bar_group;
    int body_touches = 0;
    int body_taps = 0;

    [[nodiscard]] int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class SectionScreen final : public guide::shell::Screen {
public:
    /// `with_top_bar` false stands for the spot categories screen, which shows no top bar.
    SectionScreen(guide::shell::App& app, SectionLog& log, bool with_top_bar)
        : Screen(app, Place::section_root), log_(log), with_top_bar_(with_top_bar) {}

    void on_create(const platform::scenes::SceneParams*) override {
        log_.events.push_back("built " + scene_name());
        const auto area = app_.stage().visible_area();
        auto body =
            platform::display::RectShape::create(area.width, area.height, {0.20f, 0.22f, 0.27f, 1});
        body->name = "section_body";
        body->x = 160;
        body->y = 240;
        body->on_touch = [this](const platform::input::TouchEvent&) {
            ++log_.body_touches;
            return true;
        };
        body->on_tap = [this](const platform::input::TapEvent&) {
            ++log_.body_taps;
            return true;
        };
        view().insert(body);
        const float bar_height = app_.stage().status_bar_height() + 44;
        auto bar =
            platform::display::RectShape::create(area.width, bar_height, {0.11f, 0.13f, 0.16f, 1});
        bar->anchor_y = 0;
        bar->x = 160;
        bar->y = area.y;
        view().insert(bar);
        auto title = platform::display::Text::create(
            app_.assets(), {.text = scene_name().substr(15), .font = "RobotoCondensed-Bold"});
        title->x = 160;
        title->y = area.y + app_.stage().status_bar_height() + 22;
        view().insert(title);
    }
    [[nodiscard]] bool shows_top_bar() const override { return with_top_bar_; }
    void on_will_show(const platform::scenes::SceneParams* p) override {
        const auto& params = params_of(p);
        log_.categ[scene_name()] = params.categ;
        log_.had_top_bar_group[scene_name()] = static_cast<bool>(params.top_bar_group);
    }
    void on_did_show(const platform::scenes::SceneParams*) override {
    }
    void on_destroy() override { log_.events.push_back("destroyed " + scene_name()); }

private:
    SectionLog& log_;
    bool with_top_bar_;
};

/// The app's own modules with stand-ins registered for the screens that do not exist yet.
inline guide::shell::AppModules with_section_screens(SectionLog& log) {
    auto modules = guide::app_modules();
    auto own = modules.register_screens;
    modules.register_screens = [own, &log](guide::shell::App& app) {
        own(app);
        namespace s = guide::screens;
        for (const auto name : {s::spots_home, s::spots_list}) {
            app.register_screen(name, [&log, name](guide::shell::App& a) {
                return std::make_unique<SectionScreen>(a, log, name != s::spots_home);
            });
        }
    };
    return modules;
}

inline HarnessOptions section_options(SectionLog& log, std::string lang = "en",
                                      std::string device = "phone") {
    HarnessOptions options;
    options.lang = std::move(lang);
    options.device = std::move(device);
    options.modules = with_section_screens(log);
    return options;
}

} // namespace testing_support
