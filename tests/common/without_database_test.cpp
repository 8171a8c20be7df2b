// Every list of content built by an app started without a content database, as tests may
// start it: each shows no rows rather than asking for a database that is not there. (The
// guides ship with the code, not the database, and are left out.)

#include "guide/app_modules.hpp"
#include "guide/shell/move_params.hpp"
#include "harness.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/screen_names.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace s = guide::screens;

TEST(WithoutADatabase, EveryListShowsNoRows) {
    auto modules = guide::app_modules();
    modules.open_database = {};
    testing_support::Harness h({.favoritos = R"({"1": true})", .modules = modules});
    ASSERT_FALSE(h.app().has_db());
    EXPECT_THROW(static_cast<void>(h.app().db()), std::logic_error) << "asked, it says so";
    const std::pair<std::string_view, std::string> lists[] = {
        {s::spots_list, "spots_list"},   {s::favorites_home, "favourites_list"},
        {s::search_home, "search_list"}, {s::where_home, "where_list"},
        {s::vips_home, "vips_list"},
    };
    for (const auto& [screen, table] : lists) {
        SCOPED_TRACE(table);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        h.app().goToScreen(screen, platform::scenes::Effect::cross_fade, 200, params);
        h.advance(1500);
        if (screen == s::search_home) {
            h.driver().type("caf");
            h.advance(300);
        }
        ASSERT_EQ(h.current(), std::string(screen));
        const auto list = std::dynamic_pointer_cast<platform::widgets::TableView>(h.find(table));
        if (list) {
            EXPECT_EQ(list->row_count(), 0u);
        }
    }
}

} // namespace
