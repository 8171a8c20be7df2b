#pragma once
// The whole app, on a copy of the shipped content with extra rows: sixty spots whose names
// all hold "zebra" (more than the search shows), and a subcategory whose name has an accented
// letter across its 30th byte.

#include "guide/app_modules.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/text_field.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"
#include "support/screen_names.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace search_test {

using testing_support::find_all_in;
using testing_support::find_in;

namespace fs = std::filesystem;
namespace s = guide::screens;
using platform::display::DisplayObject;
using platform::widgets::TableView;
using platform::widgets::TextField;
using ObjectPtr = std::shared_ptr<DisplayObject>;

inline constexpr int kZebraSpots = 60;
/// The subcategory renamed so that its 30th byte is the first half of an "è".
inline constexpr std::int64_t kLongSubcategory = 10;
inline constexpr const char* kLongSubcategoryName = "Cafés, Tea houses and Ice crèmeries";

/// Spots whose names differ only in case and accents, by id.
inline const std::vector<std::pair<int, std::string>> accent_spots{
    {9100, "Ómnia Beach Club"}, {9101, "Café Ómnia"}, {9102, "CAFÉ OMNIA"},
    {9103, "Café Ômnia"},       {9104, "café omnia"}, {9105, "Ærø Omnia Hall"}};

inline fs::path fixture_database(const fs::path& documents) {
    std::string sql = "CREATE TEMP TABLE model AS SELECT * FROM tu_poi WHERE id = 1;";
    // Inserted out of name order, so that the search's own order shows.
    for (int i = 0; i < kZebraSpots; ++i) {
        const int number = (i * 37) % kZebraSpots;
        sql += "UPDATE model SET id = " + std::to_string(9000 + i) +
               ", designation_en = 'Zebra Quay " + std::to_string(number) + "';" +
               "INSERT INTO tu_poi SELECT * FROM model;";
    }
    // Names alike once case and accents are folded, stored out of their folded order.
    for (const auto& [id, name] : accent_spots)
        sql += "UPDATE model SET id = " + std::to_string(id) + ", designation_en = '" + name +
               "';INSERT INTO tu_poi SELECT * FROM model;";
    sql += "UPDATE tu_poiType SET description_en = '" + std::string(kLongSubcategoryName) +
           "' WHERE id = " + std::to_string(kLongSubcategory) + ";";
    return testing_support::shipped_content_with(documents, sql, true);
}

inline testing_support::HarnessOptions search_options(bool window = false) {
    testing_support::HarnessOptions options;
    options.lang = "en";
    auto modules = guide::app_modules();
    modules.open_database = testing_support::open_database_from(fixture_database);
    options.modules = modules;
    options.window = window;
    options.settle = !window;
    return options;
}

class Search : public ::testing::Test {
protected:
    explicit Search(bool window = false) : h(search_options(window)) {}

    guide::shell::App& app() { return h.app(); }

    /// Shows `opener` (built afresh, as the app's moves do), then taps the top bar's search
    /// button and waits for the cross-fade.
    void open_search_from(std::string_view opener = s::spots_list) {
        app().discard(opener);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app().goToScreen(opener, platform::scenes::Effect::none, 0, params);
        h.advance(1000);
        const auto button = h.find("search_touch_handler");
        ASSERT_TRUE(button);
        h.tap(*button);
        h.advance(100);
        ASSERT_EQ(h.current(), std::string(s::search_home));
    }

    /// The first object of this name on the search screen (other screens kept in memory hold
    /// objects of the same names).
    ObjectPtr find(const std::string& name) {
        return find_in(h.screen_view(std::string(s::search_home)), name);
    }
    std::vector<ObjectPtr> find_all(const std::string& name) {
        return find_all_in(h.screen_view(std::string(s::search_home)), name);
    }
    std::shared_ptr<TextField> field() {
        return std::dynamic_pointer_cast<TextField>(find("search_field"));
    }
    std::shared_ptr<TableView> list() {
        const auto all = find_all("search_list");
        EXPECT_EQ(all.size(), 1u) << "exactly one list";
        return all.empty() ? nullptr : std::dynamic_pointer_cast<TableView>(all.front());
    }
    bool clear_shown() { return find("clear_button")->visible; }

    /// The names the search finds for `text`, upper-cased as the rows show them.
    std::vector<std::string> expected_names(const std::string& text) {
        std::vector<std::string> names;
        auto& db = h.app().db();
        for (const auto& row : db.returnAsTable(db.search_pois(text)))
            names.push_back(guide::services::ucaseACC(row->text("designation_en")));
        return names;
    }
    /// The names of the drawn rows, top to bottom.
    std::vector<std::string> shown_names() {
        std::vector<std::string> names;
        const auto view = list();
        if (!view)
            return names;
        for (std::size_t i = 0; i < view->row_count(); ++i) {
            const auto row = view->row_group(i);
            if (!row)
                break;
            const auto name =
                std::dynamic_pointer_cast<platform::display::Text>(find_in(row, "poi_name"));
            names.push_back(name ? name->text() : "(no name)");
        }
        return names;
    }
    std::size_t rows() {
        const auto view = list();
        return view ? view->row_count() : 0;
    }
    /// The favourite button of a drawn row.
    std::shared_ptr<guide::common::FavouriteToggle> fav_of_row(std::size_t index) {
        const auto view = list();
        const auto row = view ? view->row_group(index) : nullptr;
        return row ? std::dynamic_pointer_cast<guide::common::FavouriteToggle>(find_in(row, "fav"))
                   : nullptr;
    }
    void backspace(int times = 1) {
        for (int i = 0; i < times; ++i)
            h.runtime().edit_key(platform::input::EditKey::backspace);
    }

    testing_support::Harness h;
};

} // namespace search_test
