#pragma once
// The whole app headless with the real guides screens, entered as the side menu enters them.
// The content database is the shipped one, which has no banner for the guides list, or a copy
// of it with one.

#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/guides/register.hpp"
#include "support/screen_names.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"
#include "support/shot.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace guides_test {

using testing_support::find_all_in;
using testing_support::find_in;

namespace fs = std::filesystem;
namespace s = guide::screens;
using platform::display::DisplayObject;
using ObjectPtr = std::shared_ptr<DisplayObject>;

/// A copy of the shipped database with one current banner in the guides' list (10).
inline fs::path database_with_guides_banner(const fs::path& documents) {
    return testing_support::shipped_content_with(
        documents, "INSERT INTO tu_banner VALUES (95, 2, 1, '2099-12-31 23:59:59', 10, "
                   "'banner_castelo.png');");
}

struct GuidesSetup {
    std::string lang = "en";
    bool banner = false;
    /// Other guide data than the shipped one.
    std::shared_ptr<const guide::guides::GuidesData> data;
};

inline testing_support::HarnessOptions options(const GuidesSetup& setup) {
    testing_support::HarnessOptions o;
    o.lang = setup.lang;
    auto modules = guide::app_modules();
    if (setup.data) {
        modules.register_screens = [standard = modules.register_screens,
                                    data = setup.data](guide::shell::App& app) {
            standard(app);
            guide::guides::register_guides(app, data);
        };
    }
    if (setup.banner) {
        modules.open_database = testing_support::open_database_from(database_with_guides_banner);
    }
    o.modules = modules;
    return o;
}

class GuidesTest : public ::testing::Test {
protected:
    explicit GuidesTest(GuidesSetup setup = {}) : h(options(setup)) {}

    guide::shell::App& app() { return h.app(); }

    /// The move the side menu's guides entry makes.
    void open_list() {
        app().discard(s::guides_home);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app().goToScreen(s::guides_home, platform::scenes::Effect::cross_fade, 400, params);
        h.advance(500);
    }

    /// The first object with this name on the screen shown now.
    ObjectPtr find(const std::string& name) const { return find_in(h.screen_view(), name); }
    /// Every object with this name on the screen shown now, in tree order.
    std::vector<ObjectPtr> find_all(const std::string& name) const {
        return find_all_in(h.screen_view(), name);
    }
    template <class T = DisplayObject> std::shared_ptr<T> get(const std::string& name) const {
        auto found = std::dynamic_pointer_cast<T>(find(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    std::string text_of(const std::string& name) const {
        const auto text = get<platform::display::Text>(name);
        return text ? text->text() : "";
    }
    void tap(const std::string& name) {
        if (const auto object = get(name))
            h.tap(*object);
    }

    std::shared_ptr<platform::widgets::TableView> list() const {
        return get<platform::widgets::TableView>("guides_list");
    }
    /// The texts named `name` in the drawn rows, row by row.
    std::vector<std::string> row_texts(const std::string& name) const {
        std::vector<std::string> texts;
        const auto view = list();
        for (std::size_t i = 0; i < view->row_count(); ++i) {
            const auto row = view->row_group(i);
            if (!row)
                continue;
            for (const auto& o : find_all_in(row, name))
                texts.push_back(std::dynamic_pointer_cast<platform::display::Text>(o)->text());
        }
        return texts;
    }

    // The picker.
    void toggle_picker() {
        tap("filter_touch");
        h.advance(150 + 400 + 250);
    }
    /// Taps the picker row of the `index`-th language (0: Portuguese) and lets it all settle.
    void choose(std::size_t index) {
        h.tap(*find_all("filter_row").at(index));
        h.advance(2000);
    }
    float grey_of(std::size_t row) const {
        return find_all("filter_row").at(row)->fill_color()->r * 255.0f;
    }

    // The detail.
    /// Opens the detail of the `index`-th row shown.
    void open_detail(std::size_t index) {
        const auto row = list()->row_group(index);
        ASSERT_TRUE(row);
        const auto bounds = row->world_bounds();
        h.tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        h.advance(300);
        ASSERT_EQ(h.current(), std::string(s::guides_detail));
    }

    mutable testing_support::Harness h;
};

} // namespace guides_test
