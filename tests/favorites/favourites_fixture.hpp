#pragma once
// The whole app with the real favourites list and the real spot detail, started with a given
// favourites file over a copy of the content that holds the tests' own spots, and ways to
// read the list row by row.

#include "guide/app_modules.hpp"
#include "guide/common/poi_row.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"
#include "support/screen_names.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace favourites_test {

using testing_support::find_all_in;
using testing_support::find_in;

namespace s = guide::screens;
using ObjectPtr = std::shared_ptr<platform::display::DisplayObject>;
using platform::anim::Clock;

/// The tests' own spots (favourites_spots.sql); by name: Alvar Tower, Cais Lodge, Ébano House,
/// Mirante Square, Zimbro Garden. Mirante and Zimbro have a curiosity.
inline constexpr std::int64_t zimbro_garden = 9001;
inline constexpr std::int64_t alvar_tower = 9002;
inline constexpr std::int64_t mirante_square = 9003;
inline constexpr std::int64_t ebano_house = 9004;
inline constexpr std::int64_t cais_lodge = 9005;
/// Inactive: never listed.
inline constexpr std::int64_t closed_bakery = 9006;

/// A copy of the shipped content in `directory` with the tests' spots and `extra_sql` written
/// over it, its folded name indexes built again.
inline std::filesystem::path favourites_database(const std::filesystem::path& directory,
                                                 const std::string& extra_sql) {
    return testing_support::shipped_content_with(
        directory, testing_support::fixture_text(FAVOURITES_SPOTS_SQL) + extra_sql, true);
}

/// The standard app over the favourites database, started with `favoritos` as its file.
inline testing_support::HarnessOptions favourites_options(std::optional<std::string> favoritos,
                                                          std::string extra_sql = {}) {
    testing_support::HarnessOptions options;
    options.favoritos = std::move(favoritos);
    options.modules =
        testing_support::modules_with_database([extra_sql](const std::filesystem::path& directory) {
            return favourites_database(directory, extra_sql);
        });
    return options;
}

/// A position in the city centre.
inline constexpr double city_latitude = 37.9850;
inline constexpr double city_longitude = -20.0300;

class FavouritesTest : public ::testing::Test {
protected:
    explicit FavouritesTest(std::optional<std::string> favoritos = std::nullopt)
        : h(favourites_options(std::move(favoritos))) {}

    guide::shell::App& app() { return h.app(); }

    /// The home screen's favourites button, then its 400 ms cross-fade.
    void open_from_home() {
        const auto button = h.find("btn_fav_home");
        ASSERT_TRUE(button);
        h.tap(*button);
        h.advance(400 + 2 * Clock::frame_ms);
        ASSERT_EQ(h.current(), std::string(s::favorites_home));
    }

    /// An object of the screen shown now (screens kept behind it hold the same names).
    ObjectPtr on_screen(const std::string& name) { return find_in(h.screen_view(), name); }

    std::shared_ptr<platform::widgets::TableView> list() const {
        return std::dynamic_pointer_cast<platform::widgets::TableView>(h.find("favourites_list"));
    }
    /// A part of a drawn row of the list.
    ObjectPtr row_part(std::size_t index, const std::string& name) const {
        const auto row = list()->row_group(index);
        return row ? find_in(row, name) : nullptr;
    }
    /// The names the rows show, top to bottom; the list scrolls to rows out of sight and back.
    std::vector<std::string> row_names() const {
        const auto view = list();
        if (!view) {
            ADD_FAILURE() << "no favourites list";
            return {};
        }
        const float offset = view->scroll_offset().y;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < view->row_count(); ++i) {
            if (!view->row_group(i))
                view->scroll_to_index(i, 0);
            const auto name =
                std::dynamic_pointer_cast<platform::display::Text>(row_part(i, "poi_name"));
            names.push_back(name ? name->text() : "(not drawn)");
        }
        view->scroll_to_offset(offset, 0);
        return names;
    }
    std::shared_ptr<guide::common::FavouriteToggle> row_fav(std::size_t index) const {
        return std::dynamic_pointer_cast<guide::common::FavouriteToggle>(row_part(index, "fav"));
    }
    /// The name a row shows for the spot, as the list writes it.
    std::string shown_name(std::int64_t id) {
        for (const auto& row : app().db().returnAsTable(app().db().get_all_pois()))
            if (row->integer("id") == id)
                return guide::services::ucaseACC(row->text("designation_en"));
        ADD_FAILURE() << "no active spot " << id;
        return {};
    }
    std::vector<std::string> shown_names(std::initializer_list<std::int64_t> ids) {
        std::vector<std::string> names;
        for (const auto id : ids)
            names.push_back(shown_name(id));
        return names;
    }
    bool empty_text_shown() const {
        const auto text = h.find("empty_favourites_text");
        return text && text->visible_on_screen();
    }

    /// Scrolls a row into sight, taps it, waits for the detail's slide, and gives the detail's name
    /// text.
    std::string open_row(std::size_t index) {
        list()->scroll_to_index(index, 0);
        h.advance(Clock::frame_ms);
        h.tap(*row_part(index, "poi_photo"));
        h.advance(200 + 2 * Clock::frame_ms);
        EXPECT_EQ(h.current(), std::string(s::favorites_detail));
        const auto name = std::dynamic_pointer_cast<platform::display::Text>(on_screen("poi_name"));
        return name ? name->text() : std::string();
    }
    /// The detail's favourite toggle, then its back control and slide.
    void take_off_on_detail_and_return() {
        h.tap(*on_screen("fav_touch"));
        h.advance(Clock::frame_ms);
        h.tap(*on_screen("btn_back"));
        h.advance(200 + 2 * Clock::frame_ms);
        EXPECT_EQ(h.current(), std::string(s::favorites_home));
    }

    testing_support::Harness h;
};

class OneFavourite : public FavouritesTest {
protected:
    OneFavourite() : FavouritesTest(R"({"9001": true})") {}
};

class FiveFavourites : public FavouritesTest {
protected:
    FiveFavourites()
        : FavouritesTest(
              R"({"9001": true, "9002": true, "9003": true, "9004": true, "9005": true})") {}
};

} // namespace favourites_test
