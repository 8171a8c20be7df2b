/*
 * Runs the app against a copy of its content database with known plans, and checks the
 * personalities list and the detail screen behind it. Each test gets its own fixture and harness,
 * opens the list with open_list(), and mostly reaches a row's contents through part(), which
 * scrolls the row into view before looking at its children. The tests step time forward with
 * h.advance(), with waits chosen against the length of the animations. Expected values are either
 * fixed strings from the fixture or the results of the same queries through app().db().
 */
#include "guide/app_modules.hpp"
#include "guide/content/db.hpp"
#include "guide/services/text_fold.hpp"
#include "platform/display/image.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/table_view.hpp"
#include "support/content_copy.hpp"
#include "support/harness.hpp"
#include "support/screen_names.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
namespace s = guide::screens;
using guide::services::ucaseACC;
using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Text;

/// The fixture's personality with an accented letter across the excerpt's cut, no text of
/// its own and three POIs out of alphabetical order.
constexpr std::int64_t added = 27;
// The é takes two bytes in UTF-8, the 66th and 67th here, so a cut at 66 bytes would split it; the
// expected excerpt stops at 65.
const std::string added_intro = std::string(65, 'a') + "é and the rest of it";

/// A copy of the shipped database with the plans of vips_plans.sql in place of the city's.
fs::path fixture_database(const fs::path& documents) {
    return testing_support::shipped_content_with(documents,
                                                 testing_support::fixture_text(VIPS_PLANS_SQL));
}

class Vips : public ::testing::Test {
protected:
    // options() is static because it runs before h has been constructed.
    Vips() : h(options()) {}

    static testing_support::HarnessOptions options() {
        testing_support::HarnessOptions o;
        o.modules = testing_support::modules_with_database(fixture_database);
        return o;
    }

    guide::shell::App& app() { return h.app(); }

    // Discarding comes before the move, and the 500 ms after it outlast the 400 ms cross fade, so
    // callers find the list in place with input free.
    void open_list() {
        app().discard(s::vips_home);
        auto params = std::make_shared<guide::shell::MoveParams>();
        params->categ = 1;
        app().goToScreen(s::vips_home, platform::scenes::Effect::cross_fade, 400, params);
        h.advance(500);
    }

    // A missing object, or one of another type, records a failure but does not stop the test, as
    // the function returns a value and ASSERT_ macros need a void one. The caller then holds null.
    template <class T = DisplayObject> std::shared_ptr<T> get(const std::string& name) {
        auto found = std::dynamic_pointer_cast<T>(h.find(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    std::shared_ptr<platform::widgets::TableView> list() {
        return get<platform::widgets::TableView>("vips_list");
    }
    guide::content::RowList plans() {
        return app().db().returnAsTable(app().db().get_plans_by_plantype(1));
    }
    // Gives the position in the query's order, which the list's rows are taken to share. For an
    // unknown id it records a failure and returns the number of plans, one past the last row.
    std::size_t index_of(std::int64_t id) {
        const auto all = plans();
        const auto at =
            std::ranges::find_if(all, [id](const auto& row) { return row->integer("id") == id; });
        EXPECT_NE(at, all.end()) << id;
        return static_cast<std::size_t>(at - all.begin());
    }
    /// The part named `name` of the row of plan `id`, scrolled into sight.
    template <class T = Text> std::shared_ptr<T> part(std::int64_t id, const std::string& name) {
        const auto index = index_of(id);
        list()->scroll_to_index(index, 0);
        h.advance(100);
        // The row's group is asked for only after the scroll, and may still be null; callers then
        // get null too, as for a part that is absent or of another type.
        const auto row = list()->row_group(index);
        if (!row)
            return nullptr;
        for (const auto& child : row->children())
            if (child->name == name)
                return std::dynamic_pointer_cast<T>(child);
        return nullptr;
    }
    std::string text(std::int64_t id, const std::string& name) {
        const auto found = part(id, name);
        return found ? found->text() : "<none>";
    }
    // Needs the list on show. An ASSERT_ that fails in here ends only this helper, and the test
    // goes on after the call.
    void open_detail(std::int64_t id) {
        const auto picture = part<DisplayObject>(id, "plan_picture");
        ASSERT_TRUE(picture);
        h.tap(*picture);
        h.advance(300);
        ASSERT_EQ(h.current(), std::string(s::vips_detail));
    }
    std::vector<std::string> row_names() {
        std::vector<std::string> names;
        for (const auto& o : h.find_all("plan_poi_name"))
            names.push_back(std::dynamic_pointer_cast<Text>(o)->text());
        return names;
    }
    std::vector<std::string> poi_names(std::int64_t plan) {
        std::vector<std::string> names;
        for (const auto& poi : app().db().returnAsTable(app().db().get_pois_by_plan(plan)))
            if (poi->integer("active") != 0)
                names.push_back(poi->text("designation_en"));
        return names;
    }

    testing_support::Harness h;
};

TEST_F(Vips, ListsTheActivePersonalitiesInTitleOrderWithTheBannerOfTheirList) {
    open_list();
    EXPECT_TRUE(app().input_free());
    const auto all = plans();
    ASSERT_EQ(all.size(), 7u); // the inactive one is not among them
    EXPECT_EQ(list()->row_count(), all.size());
    EXPECT_EQ(text(all.front()->integer("id").value(), "vip_name_first"), "BEATRIZ");
    for (const auto& plan : all)
        EXPECT_EQ(plan->integer("idType"), 1);
    EXPECT_FALSE(h.find_text("ANA"));
    EXPECT_FALSE(h.find_text("OLD"));

    const float status = app().stage().status_bar_height();
    const auto bounds = list()->world_bounds();
    // With a status bar of 20 points, say, the list starts at 66 and is 356 high, so it ends at
    // 422.
    EXPECT_FLOAT_EQ(bounds.y, status + 44 + 2);
    EXPECT_FLOAT_EQ(bounds.height, 480 - 44 - status - 60);
    const auto banner = get<Image>("banner");
    ASSERT_TRUE(banner);
    EXPECT_FLOAT_EQ(banner->world_bounds().bottom(), 480);
}

TEST_F(Vips, TheNameShowsItsFirstTwoWordsOnTwoLines) {
    open_list();
    struct Case {
        std::int64_t id;
        const char *first, *second;
    };
    const Case cases[] = {
        {21, "TÓ", ""}, {20, "MARTA", "LUMIVAR"}, {22, "JOÃO", "PEDRO"}, {23, "RUI", "COSTA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text(c.id, "vip_name_first"), c.first);
        EXPECT_EQ(text(c.id, "vip_name_second"), c.second);
        const auto first = part(c.id, "vip_name_first");
        const auto second = part(c.id, "vip_name_second");
        // Read while this row is scrolled in, since world bounds move with the list; the part()
        // calls of one pass all scroll to the same row.
        const auto row_top = list()->row_group(index_of(c.id))->world_bounds().y;
        EXPECT_NEAR(first->world_bounds().y + first->height() / 2 - row_top, 27, 0.01);
        EXPECT_NEAR(second->y, first->y + first->height() / 2 + 6, 0.01);
        const auto excerpt = part(c.id, "vip_excerpt");
        EXPECT_GE(excerpt->world_bounds().y, second->world_bounds().y + 5 - 0.01);
    }
}

TEST_F(Vips, TheExcerptIsTheIntroductionsWholeWordsUpTo66BytesEndingInAnEllipsis) {
    open_list();
    const auto intro = [this](std::int64_t id) {
        for (const auto& row : plans())
            if (row->integer("id") == id)
                return row->text("intro_en");
        return std::string();
    };
    const std::string ellipsis = "…";
    // Checks the fixture first: an introduction over the limit would be cut, and the next line
    // would then test the wrong case.
    ASSERT_LE(intro(25).size(), 66u);
    EXPECT_EQ(text(25, "vip_excerpt"), intro(25) + ellipsis);
    // Cut: a start of the introduction within 66 bytes that a space ends, then the mark.
    const std::string long_intro = intro(21);
    ASSERT_GT(long_intro.size(), 66u);
    const std::string shown = text(21, "vip_excerpt");
    ASSERT_TRUE(shown.ends_with(ellipsis)) << shown;
    // The sizes count bytes, not letters: the ellipsis takes three in UTF-8, so a shown text of 60
    // bytes keeps 57.
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    EXPECT_LE(kept.size(), 66u);
    EXPECT_TRUE(long_intro.starts_with(kept)) << shown;
    EXPECT_GT(kept.size(), 40u) << "no more words left out than the last";
    // What follows the kept words is a break (a space, or the punctuation left off before it).
    EXPECT_NE(std::string_view(",;: ").find(long_intro[kept.size()]), std::string_view::npos)
        << "the word at the cut is left out whole: " << shown;
    // One word longer than the limit is cut between whole characters.
    EXPECT_EQ(text(added, "vip_excerpt"), std::string(65, 'a') + ellipsis);
}

TEST_F(Vips, ANullPictureShowsNoPicInTheListAndThenInTheDetail) {
    open_list();
    const auto picture = part<Image>(23, "plan_picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->path(), "assets/img/vips/vips_imgs/no_pic.png");
    open_detail(23);
    EXPECT_EQ(get<Image>("plan_detail_picture")->path(), "assets/img/vips/vips_imgs/no_pic.png");
    // Its inactive POI is left out.
    EXPECT_EQ(row_names(), poi_names(23));
    // Exactly one POI of this plan is inactive; without this check the comparison above would also
    // pass on a plan that has none to leave out.
    EXPECT_EQ(row_names().size() + 1,
              app().db().returnAsTable(app().db().get_pois_by_plan(23)).size());
}

TEST_F(Vips, TheDetailShowsTheIntroductionTheAlwaysDrawnSecondBoxAndThePoisInPlanOrder) {
    open_list();
    const auto index = index_of(added);
    list()->scroll_to_index(index, 0);
    h.advance(100);
    // Taps the row itself, where open_detail() taps the picture. The two waits, 100 and 200 ms,
    // look at the input before and after the slide ends.
    h.tap(*list()->row_group(index));
    h.advance(100);
    EXPECT_FALSE(app().input_free()) << "raised while the detail slides in";
    h.advance(200);
    EXPECT_TRUE(app().input_free());
    ASSERT_EQ(h.current(), std::string(s::vips_detail));

    EXPECT_EQ(get<Text>("plan_strip_title")->text(), "ZÉLIA SÁ NORTE");
    EXPECT_FALSE(h.find("intro_box_heading")) << "no title above the introduction";
    EXPECT_EQ(get<Text>("intro_box_text")->text(), added_intro);
    EXPECT_EQ(get<Text>("vip_text_box_heading")->text(), "CALVESSA AND ME");
    EXPECT_FALSE(h.find("vip_text_box_text"));
    const auto box = get("vip_text_box")->world_bounds();
    EXPECT_FLOAT_EQ(box.height, get("vip_text_box_heading")->height() + 24);
    EXPECT_EQ(get<Text>("plan_list_heading")->text(), "MY SUGGESTIONS");
    EXPECT_FLOAT_EQ(get("plan_list_heading")->world_bounds().bottom(), box.bottom() + 31);
    // Sorted by name this would be Alpha, Middle, Zeta, so an alphabetical list would fail here.
    EXPECT_EQ(row_names(), (std::vector<std::string>{"Zeta Tower", "Alpha Quay", "Middle Market"}));

    // A POI opens its spot detail, which comes back here.
    get<platform::widgets::ScrollView>("scroll_area")->scroll_to_position(0, 400);
    h.advance(100);
    h.tap(*h.find_all("plan_poi_row").at(1));
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::spots_detail));
    EXPECT_TRUE(h.find_text("ALPHA QUAY"));
    h.key(platform::input::Key::back);
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::vips_detail));
}

TEST_F(Vips, ALongPoiNameKeepsToItsRowEndingInAnEllipsis) {
    const std::string long_name = "Alpha Quay of the Old Fishermen, by the Market Hall and the "
                                  "Harbour Masters House, under the Lighthouse Steps";
    {
        // The app reads the content afresh for each query, so its copy can be edited here.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((app().device().documents_dir() / "content.sqlite3").c_str(), &db),
                  SQLITE_OK);
        const std::string sql = "UPDATE tu_poi SET designation_en = '" + long_name +
                                "' WHERE designation_en = 'Alpha Quay'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // An UPDATE that matches no row still returns SQLITE_OK, so the count is what proves the
        // name was changed, and in one row only.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    open_list();
    open_detail(added);
    std::shared_ptr<Text> name;
    // text() is expected to hold the whole name even when it is drawn cut; the cut shows in cut()
    // and lines().
    for (const auto& o : h.find_all("plan_poi_name"))
        if (std::dynamic_pointer_cast<Text>(o)->text() == long_name)
            name = std::dynamic_pointer_cast<Text>(o);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->cut());
    EXPECT_TRUE(name->lines().back().ends_with(platform::display::ellipsis));
    const auto row = h.find_all("plan_poi_row").at(1)->world_bounds();
    const auto bounds = name->world_bounds();
    EXPECT_GE(bounds.y, row.y);
    EXPECT_LE(bounds.y + name->line_height() * static_cast<float>(name->lines().size()),
              row.bottom() + 2);
}

TEST_F(Vips, StoredLineBreaksShowAsLineBreaks) {
    open_list();
    open_detail(20);
    const auto shown = get<Text>("vip_text_box_text")->text();
    EXPECT_NE(shown.find('\n'), std::string::npos);
    // This looks for a backslash followed by the letter n, the stored form, as opposed to the real
    // line break sought above.
    EXPECT_EQ(shown.find("\\n"), std::string::npos);
}

// The personality detail goes back to the personalities list by a right swipe too, after
// the same 200 ms fade as the other details.
TEST_F(Vips, ARightSwipeOnTheDetailGoesBackToThePersonalitiesList) {
    open_list();
    open_detail(23);
    const auto area = app().stage().visible_area();
    h.drag(area.x + 40, 300, area.x + 200, 300, 100);
    // The waits bracket the 200 ms fade: at 100 ms the detail is still current, at 250 the list
    // is.
    h.advance(100);
    EXPECT_EQ(h.current(), std::string(s::vips_detail));
    h.advance(150);
    EXPECT_EQ(h.current(), std::string(s::vips_home));
    EXPECT_EQ(h.history().back(), std::string(s::vips_home));
    h.advance(300);
    EXPECT_TRUE(app().input_free());
}

TEST_F(Vips, BackToTheListKeepsItsScrollPosition) {
    open_list();
    const auto b = list()->world_bounds();
    // Moves the finger up 200 points; the 2000 ms let the list come to rest, or the offset read
    // next could still change before the comparison at the end.
    h.drag(160, b.y + 300, 160, b.y + 100, 300);
    h.advance(2000);
    const float offset = list()->scroll_offset().y;
    ASSERT_GT(offset, 100);
    const auto row = list()->row_at({160, b.y + 150});
    ASSERT_TRUE(row);
    h.tap(160, b.y + 150);
    h.advance(300);
    ASSERT_EQ(h.current(), std::string(s::vips_detail));
    // Goes back by the button, as open_list() would discard the screen whose offset is compared.
    h.tap(*get("btn_back"));
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::vips_home));
    EXPECT_FLOAT_EQ(list()->scroll_offset().y, offset);
    EXPECT_TRUE(get("menu_home_btn")->visible_on_screen());
}

TEST_F(Vips, ScreenshotsShowTheRowsAndTheDetail) {
    open_list();
    const auto row = list()->world_bounds();
    const auto shot = h.screenshot("vips_list");
    // A flat fill holds few colours and a photograph many, so over 100 shows that a picture was
    // drawn. Here row holds the bounds of the whole list, so the area lies 14 points in and 10
    // down from its top left corner.
    EXPECT_GT(shot.colours(platform::display::Rect{row.x + 14, row.y + 10, 150, 100}), 100u);
    open_detail(20);
    const auto detail = h.screenshot("vips_detail");
    const auto big = get("plan_detail_picture")->world_bounds();
    EXPECT_GT(detail.colours(
                  platform::display::Rect{big.x + 10, big.y + 10, big.width - 20, big.height - 20}),
              100u);
    const auto box = get("vip_text_box")->world_bounds();
    // differs() takes its default tolerance of 8, so the means must be at least 9 apart in some
    // channel.
    EXPECT_TRUE(testing_support::differs(detail.mean(box), detail.mean(big)));
}

} // namespace
