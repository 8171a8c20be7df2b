#pragma once
// A whole app headless with the three spot detail screens, small stand-ins for the lists that
// open them (each records what it got back), a scripted banner choice and a recorded map.
// The content database is a copy of the shipped one with a few extra rows, so that one spot
// has every info row, a curiosity and two current banners.

#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/shell/screen.hpp"
#include "support/screen_names.hpp"
#include "guide/spots/spot_detail.hpp"
#include "platform/display/shapes.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace detail_test {

namespace fs = std::filesystem;
namespace s = guide::screens;
using guide::content::Row;
using guide::shell::MoveParams;

/// The spot with every info row, a curiosity and, in the fixture copy, two current banners.
inline constexpr std::int64_t full_spot = 1;
/// A spot with no themes, cuisines, cards or banners.
inline constexpr std::int64_t bare_spot = 45;

/// What a stand-in list saw when it entered.
struct Arrival {
    std::string screen;
    std::shared_ptr<platform::display::DisplayObject> btn_fav;
    std::optional<bool> is_favorito;
    std::optional<int> row_index;
    platform::display::GroupPtr top_bar_group;
};

/// A list screen: takes `top_bar_group` back into its own content, like the real lists.
class StandInList final : public guide::shell::Screen {
public:
    StandInList(guide::shell::App& app, std::vector<Arrival>& arrivals)
        : Screen(app), arrivals_(arrivals) {}
    void on_did_show(const platform::scenes::SceneParams* p) override {
        const auto& params = params_of(p);
        arrivals_.push_back({scene_name(), params.btn_fav, params.is_favorito, params.row_index,
                             params.top_bar_group});
        if (params.top_bar_group)
            view().insert(params.top_bar_group);
    }

private:
    std::vector<Arrival>& arrivals_;
};

inline fs::path fixture_database(const fs::path& documents) {
    // The spots the tests read are the fixture's own, whatever the city holds today.
    return testing_support::shipped_content_with(
        documents, testing_support::fixture_text(DETAIL_SPOTS_SQL) +
                       "INSERT INTO tu_banner VALUES (90, 1, 1, '2099-12-31 23:59:59', NULL, "
                       "'banner_poi_castelo.png');"
                       "INSERT INTO tu_poiBanner VALUES (90, 1);"
                       "INSERT INTO tu_poiTypeCuisine VALUES (1, 1);");
}

class DetailTest : public ::testing::Test {
protected:
    explicit DetailTest(std::optional<std::string> favoritos = std::nullopt)
        : harness_(options(std::move(favoritos))), app_(harness_.app()) {}

    testing_support::HarnessOptions options(std::optional<std::string> favoritos) {
        testing_support::HarnessOptions o;
        o.favoritos = std::move(favoritos);
        guide::shell::AppModules modules = guide::app_modules();
        auto services = std::make_shared<guide::spots::SpotDetailServices>();
        services->pick = [this](std::size_t count) {
            picks_.push_back(count);
            return std::min(next_pick_, count - 1);
        };
        services->open_map = [this](const guide::map::MapTarget& t) { maps_opened_.push_back(t); };
        modules.register_screens = [this, services](guide::shell::App& app) {
            guide::app_modules().register_screens(app);
            using guide::spots::SpotDetailVariant;
            const std::pair<std::string_view, SpotDetailVariant> variants[] = {
                {s::spots_detail, SpotDetailVariant::spots()},
                {s::favorites_detail, SpotDetailVariant::favorites()},
                {s::search_detail, SpotDetailVariant::search()}};
            for (const auto& [name, variant] : variants)
                app.register_screen(name, [variant, services](guide::shell::App& a) {
                    return guide::spots::make_spot_detail(a, variant, services);
                });
            for (const auto name :
                 {s::spots_list, s::favorites_home, s::search_home, s::where_detail})
                app.register_screen(name, [this](guide::shell::App& a) {
                    return std::make_unique<StandInList>(a, arrivals_);
                });
        };
        modules.open_database = testing_support::open_database_from(fixture_database);
        o.modules = modules;
        return o;
    }

    /// The spot's row as the lists read it from the database.
    std::shared_ptr<Row> spot(std::int64_t id) {
        for (const auto& row : app_.db().returnAsTable(app_.db().get_all_pois()))
            if (row->integer("id") == id)
                return row;
        ADD_FAILURE() << "no spot " << id;
        return std::make_shared<Row>();
    }

    void go_to_list(std::string_view list) {
        app_.goToScreen(list, platform::scenes::Effect::cross_fade, 200);
        harness_.advance(300);
    }

    /// Opens a detail as its list does: the title bar gathered on the display root in front of
    /// the screen layer, the detail discarded, then the slide in from the right.
    void open(std::string_view detail, std::shared_ptr<Row> poi, bool with_button = true,
              std::optional<int> row_index = std::nullopt, bool with_top_bar = true) {
        auto params = std::make_shared<MoveParams>();
        params->poi_info = std::move(poi);
        params->poi_categ = "Visiting";
        if (with_button) {
            button_ = platform::display::RectShape::create(58, 32);
            button_->name = "row_fav";
            params->btn_fav = button_;
        }
        params->row_index = row_index;
        if (with_top_bar) {
            auto group = platform::display::Group::create();
            auto bar = platform::display::RectShape::create(320, 44, {0.2f, 0.2f, 0.2f, 1});
            bar->name = "list_title_bar";
            bar->x = 160;
            bar->y = app_.stage().status_bar_height() + 22;
            group->insert(bar);
            app_.stage().screen_layer().to_front();
            app_.top_bar_group = group;
            app_.stage().root().insert(group);
            params->top_bar_group = group;
        }
        app_.discard(detail);
        app_.goToScreen(detail, platform::scenes::Effect::slide_from_right, 200, params);
        harness_.advance(300);
    }

    /// Opens the spot from its list in one go.
    void open_from(std::string_view list, std::string_view detail, std::shared_ptr<Row> poi,
                   std::optional<int> row_index = std::nullopt) {
        go_to_list(list);
        open(detail, std::move(poi), true, row_index, detail != s::search_detail);
    }

    /// The first object with this name on the screen shown now (screens kept from earlier
    /// visits hold objects of the same names).
    std::shared_ptr<platform::display::DisplayObject> find(const std::string& name) const {
        const auto current = harness_.current();
        auto* screen = current ? app_.runtime().scenes().find(*current) : nullptr;
        if (screen == nullptr)
            return nullptr;
        return find_in(screen->view_ptr(), name);
    }
    static std::shared_ptr<platform::display::DisplayObject>
    find_in(const std::shared_ptr<platform::display::DisplayObject>& object,
            const std::string& name) {
        if (object->name == name)
            return object;
        if (const auto group = std::dynamic_pointer_cast<platform::display::Group>(object))
            for (const auto& child : group->children())
                if (auto found = find_in(child, name))
                    return found;
        return nullptr;
    }
    template <class T> std::shared_ptr<T> find_as(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(find(name));
    }
    void tap_favourite() {
        const auto target = find("fav_touch");
        ASSERT_TRUE(target);
        harness_.tap(*target);
        harness_.advance(100);
    }

    std::vector<Arrival> arrivals_;
    std::vector<guide::map::MapTarget> maps_opened_;
    std::vector<std::size_t> picks_;
    std::size_t next_pick_ = 0;
    std::shared_ptr<platform::display::RectShape> button_;
    testing_support::Harness harness_;
    guide::shell::App& app_;
};

} // namespace detail_test
