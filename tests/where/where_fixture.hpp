#pragma once
// The whole app headless with the routes screens and the real spot detail, over a copy of the
// shipped content whose plans are the fixture's own (where_plans.sql).

#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/map/map_overlay.hpp"
#include "guide/services/text_fold.hpp"
#include "support/screen_names.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace where_test {

namespace fs = std::filesystem;
namespace s = guide::screens;
using guide::services::ucaseACC;
using platform::display::DisplayObject;
using platform::display::Text;
using ObjectPtr = std::shared_ptr<DisplayObject>;

/// The fixture's route type without routes.
inline constexpr int empty_type = 7;

/// A copy of the shipped database with the plans of where_plans.sql in place of the city's,
/// and `extra_sql` run after them.
inline fs::path fixture_database(const fs::path& documents, const std::string& extra_sql) {
    return testing_support::shipped_content_with(
        documents, testing_support::fixture_text(WHERE_PLANS_SQL) + extra_sql);
}

class Routes : public ::testing::Test {
protected:
    explicit Routes(std::string extra_sql = "") : h(options(std::move(extra_sql))) {}

    static testing_support::HarnessOptions options(std::string extra_sql) {
        testing_support::HarnessOptions o;
        o.modules = testing_support::modules_with_database([extra_sql](const fs::path& documents) {
            return fixture_database(documents, extra_sql);
        });
        return o;
    }

    guide::shell::App& app() { return h.app(); }

    /// The side menu's move to the list, then the build cover's fade.
    void open_list() {
        app().discard(s::where_home);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app().goToScreen(s::where_home, platform::scenes::Effect::cross_fade, 400, params);
        h.advance(400 + 600);
    }

    template <class T = DisplayObject> std::shared_ptr<T> get(const std::string& name) {
        auto found = std::dynamic_pointer_cast<T>(h.find(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    std::shared_ptr<platform::widgets::TableView> list() {
        return get<platform::widgets::TableView>("where_list");
    }
    ObjectPtr list_cover() { return get("list_cover"); }

    /// Objects named `name` shown inside `area`, top to bottom.
    std::vector<ObjectPtr> in_sight(const std::string& name, const DisplayObject& area) {
        return h.in_sight(name, area);
    }
    std::vector<std::string> texts_in_sight(const std::string& name, const DisplayObject& area) {
        return h.texts_in_sight(name, area);
    }
    std::vector<std::string> listed_titles() { return texts_in_sight("plan_title", *list()); }

    /// The picker row of a type id, in the order of the picker.
    ObjectPtr picker_row(std::size_t index) { return h.find_all("filter_row").at(index); }
    void open_picker() {
        h.tap(*get("filter_touch"));
        h.advance(150 + 400 + 190 + 100);
    }

    /// Active routes of the given type (0: all route types), by English title.
    guide::content::RowList routes(int type) {
        guide::content::SelectionMap map;
        for (const auto& t : app().db().returnAsTable(app().db().get_all_plantypes()))
            map[static_cast<int>(*t->integer("id"))] = *t->integer("id") == type;
        return app().db().returnAsTable(app().db().get_where_list_by_types(map));
    }
    static std::vector<std::string> titles_of(const guide::content::RowList& rows) {
        std::vector<std::string> titles;
        for (const auto& row : rows)
            titles.push_back(ucaseACC(row->text("title_en")));
        return titles;
    }

    /// Taps the listed row with this (upper-cased) title and lets the detail slide in.
    void open_route(const std::string& title) {
        const auto view = list()->world_bounds();
        for (const auto& o : in_sight("plan_title", *list()))
            if (std::dynamic_pointer_cast<Text>(o)->text() == title &&
                o->world_bounds().y >= view.y && o->world_bounds().bottom() <= view.bottom()) {
                h.tap(*o);
                h.advance(300);
                return;
            }
        ADD_FAILURE() << "no row " << title;
    }
    std::shared_ptr<platform::widgets::ScrollView> scroll() {
        return get<platform::widgets::ScrollView>("scroll_area");
    }

    testing_support::Harness h;
};

} // namespace where_test
