/*
 * Gives the spots list tests a running app, short ways to find and tap objects by name, and
 * expected rows taken from the app's own database. The harness holds the app and its simulated
 * time, so nothing moves on until a test calls advance. A test usually opens the list with
 * open_list, taps, advances and compares the texts in sight with query, reordered by nearest_first
 * where distance counts. Moves to the detail screen end up in the log, which the probe and the
 * fixture share.
 */
#pragma once
// The whole app with the real spots list and a probe in place of the spot detail, which
// records what the list hands it and can go back as the detail does.

#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/services/coordinate.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"
#include "guide/spots/subcategories.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/harness.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace spots_test {

namespace s = guide::screens;
using platform::display::DisplayObject;
using ObjectPtr = std::shared_ptr<DisplayObject>;

struct DetailLog {
    std::vector<guide::shell::MoveParams> entered;
};

// Keeps only a reference to the log, so the log has to outlive the screen.
class DetailProbe final : public guide::shell::Screen {
public:
    DetailProbe(guide::shell::App& app, DetailLog& log) : Screen(app), log_(log) {}
    void on_will_show(const platform::scenes::SceneParams* p) override {
        log_.entered.push_back(params_of(p));
    }
    // Takes the top bar group into its own view once shown; a move that brings no group leaves the
    // view as it is.
    void on_did_show(const platform::scenes::SceneParams* p) override {
        if (const auto& group = params_of(p).top_bar_group)
            view().insert(group);
    }

private:
    DetailLog& log_;
};

// Both lambdas hold the log by reference, so it must live as long as the harness made from these
// options.
inline testing_support::HarnessOptions options_with_probe(DetailLog& log, std::string lang,
                                                          std::optional<std::string> favoritos) {
    testing_support::HarnessOptions options;
    options.lang = std::move(lang);
    options.favoritos = std::move(favoritos);
    auto modules = guide::app_modules();
    // The standard registration is copied out before the member is replaced; a lambda that read
    // the member instead would call itself. The probe is registered after the standard screens so
    // that it takes the real detail's place.
    auto standard = modules.register_screens;
    modules.register_screens = [standard, &log](guide::shell::App& app) {
        standard(app);
        app.register_screen(s::spots_detail, [&log](guide::shell::App& a) {
            return std::make_unique<DetailProbe>(a, log);
        });
    };
    options.modules = modules;
    return options;
}

class SpotsList : public ::testing::Test {
protected:
    explicit SpotsList(std::string lang = "en", std::optional<std::string> favoritos = {})
        : h(options_with_probe(detail, std::move(lang), std::move(favoritos))) {}

    /// The move the side menu's spots entry makes, then the build cover's fade.
    void open_list(int category = 1) {
        // Dropping a list kept from an earlier call makes a second call in the same test build a
        // new one, with a fresh filter and toggles off.
        app().discard(s::spots_list);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = category;
        app().goToScreen(s::spots_list, platform::scenes::Effect::cross_fade, 400, params);
        // 400 ms for the cross fade, then 600 ms for the cover, which waits 200 ms and fades out
        // over 300.
        h.advance(400 + 600);
    }

    guide::shell::App& app() { return h.app(); }

    // An object that is missing or of another type is recorded as a failure and comes back null.
    // Tests that expect absence use h.find instead.
    template <class T = DisplayObject> std::shared_ptr<T> get(const std::string& name) {
        auto found = std::dynamic_pointer_cast<T>(h.find(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Looked up on each call, because a category change puts a new table in place of the old one.
    std::shared_ptr<platform::widgets::TableView> list() {
        return get<platform::widgets::TableView>("spots_list");
    }

    /// Objects named `name` that lie in the list's visible part, top to bottom.
    std::vector<ObjectPtr> in_sight(const std::string& name) { return h.in_sight(name, *list()); }
    std::vector<std::string> texts_in_sight(const std::string& name) {
        return h.texts_in_sight(name, *list());
    }
    std::string image_of(const std::string& button) {
        return get<platform::widgets::Button>(button)->image_path();
    }
    guide::content::RowList query(int category,
                                  std::optional<guide::content::SelectionMap> choice = {},
                                  bool curiosities = false) {
        // The category matters only when no choice is given; a given choice selects the rows by
        // itself.
        const auto map = choice.value_or(guide::spots::all_chosen(category));
        auto& db = app().db();
        return db.returnAsTable(curiosities ? db.get_pois_list_by_subcategories_curiosities(map)
                                            : db.get_pois_list_by_subcategories(map));
    }
    /// `rows` nearest first from the visitor's position, by the great-circle distance worked
    /// out here; rows at the same distance keep their order.
    guide::content::RowList nearest_first(guide::content::RowList rows) {
        // A position that cannot be read as degrees ends the test here, since value() throws.
        const auto at = app().position().current_position();
        const double lat0 = guide::services::degrees_of(at.latitude).value();
        const double lon0 = guide::services::degrees_of(at.longitude).value();
        // The haversine formula on a sphere of radius 6371 km: one degree along the equator comes
        // to about 111.19 km. A missing coordinate counts as 0. The inner h is the haversine term
        // and hides the harness of the same name.
        const auto km = [&](const guide::content::Row& row) {
            constexpr double radians = 3.14159265358979323846 / 180;
            const double lat = row.number("latitude").value_or(0) * radians;
            const double lon = row.number("longitude").value_or(0) * radians;
            const double dlat = lat - lat0 * radians, dlon = lon - lon0 * radians;
            const double h =
                std::sin(dlat / 2) * std::sin(dlat / 2) +
                std::cos(lat0 * radians) * std::cos(lat) * std::sin(dlon / 2) * std::sin(dlon / 2);
            return 2 * 6371 * std::asin(std::sqrt(h));
        };
        std::ranges::stable_sort(rows, {}, [&](const auto& row) { return km(*row); });
        return rows;
    }
    void tap(const std::string& name) { h.tap(*get(name)); }
    // Categories count from 1 and tabs from 0; at() throws for a category without a tab.
    void tap_tab(int category) { h.tap(*h.find_all("tab_touch").at(category - 1)); }

    // Declared before the harness, so it is destroyed after the app whose screens write to it.
    DetailLog detail;
    testing_support::Harness h;
};

} // namespace spots_test
