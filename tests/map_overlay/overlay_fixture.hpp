/*
 * Starts the app in a harness, registers a blank screen under spots_list, loads the map overlay
 * and moves to that screen, so a test begins with the overlay loaded. harness_ has to stay
 * declared before app_ and overlay_, because both are references obtained through it while the
 * members are initialised in that order. A test can then build a target with poi_at or a content
 * row with row, pass a target to open, and read the outcome through alerts or top_bar_shown.
 */
#pragma once
// The whole app with a bare section screen to open the map overlay from, and the overlay
// loaded on a chosen map directory.

#include "guide/app_modules.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"
#include "guide/shell/side_menu.hpp"
#include "guide/shell/top_bar.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

namespace testing_support {

/// A screen with nothing on it, standing for the screen whose map button opens the overlay.
class HostScreen final : public guide::shell::Screen {
public:
    using Screen::Screen;
    [[nodiscard]] bool shows_top_bar() const override { return true; }
};

// The standard registration function is copied out before the member is overwritten and is
// captured by value, because the new lambda runs it after this function has returned. The standard
// screens register first, so the blank screen is the last one registered for spots_list.
inline guide::shell::AppModules modules_with_host() {
    auto modules = guide::app_modules();
    const auto standard = modules.register_screens;
    modules.register_screens = [standard](guide::shell::App& app) {
        standard(app);
        app.register_screen(guide::screens::spots_list,
                            [](guide::shell::App& a) { return std::make_unique<HostScreen>(a); });
    };
    return modules;
}

class OverlayFixture : public ::testing::Test {
protected:
    explicit OverlayFixture(std::string device = "phone", fs::path map_directory = {})
        : harness_(options(std::move(device))), app_(harness_.app()),
          overlay_(
              guide::map::load_map_overlay(app_, {.map_directory = std::move(map_directory)})) {
        // Keeps its own pointers to the bar's objects, so top_bar_shown can still ask them
        // whatever group holds them later.
        for (const auto& object : guide::shell::top_bar_of(app_)->objects())
            top_bar_.push_back(object);
        app_.goToScreen(guide::screens::spots_list);
        harness_.advance(100);
    }

    static HarnessOptions options(std::string device) {
        HarnessOptions o;
        o.device = std::move(device);
        o.modules = modules_with_host();
        return o;
    }

    void open(const guide::map::MapTarget& target) {
        overlay_.toggle_close_map_btn(platform::input::TouchPhase::ended, target);
    }

    /// A single POI at a position, named and addressed.
    static guide::map::MapTarget poi_at(double lat, double lon) {
        guide::map::MapTarget target;
        target.lat = lat;
        target.long_ = lon;
        target.title = "Castelo de Alvar";
        target.subtitle = "Largo do Castelo";
        return target;
    }

    static std::shared_ptr<guide::content::Row> row(int id, const std::string& name, double lat,
                                                    double lon, std::string street = "") {
        // Coordinates go in as text with six decimals, so 38.5 becomes "38.500000". An empty
        // street leaves the address_street column out altogether.
        guide::content::Row::Columns columns{{"id", std::int64_t{id}},
                                             {"designation_en", name},
                                             {"latitude", std::to_string(lat)},
                                             {"longitude", std::to_string(lon)}};
        if (!street.empty())
            columns.emplace_back("address_street", street);
        return std::make_shared<guide::content::Row>(std::move(columns));
    }

    platform::widgets::AlertService& alerts() { return app_.alerts(); }

    bool top_bar_shown() const {
        for (const auto& object : top_bar_) {
            if (!object->visible)
                return false;
        }
        return true;
    }

    Harness harness_;
    guide::shell::App& app_;
    guide::map::MapOverlay& overlay_;
    std::vector<platform::display::ObjectPtr> top_bar_;
};

} // namespace testing_support
