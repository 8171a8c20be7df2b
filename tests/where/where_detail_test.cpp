/*
 * Checks the detail screen of a route: its title, boxes and list of POIs, what a tap, drag or
 * swipe on it does, and the map opened from it. Most tests go through open_from_list(), which
 * opens the list, scrolls to the route and opens it from there; the last one hands a made-up row
 * straight to the screen. Expected names are read from the database the app itself uses, so the
 * tests depend on the properties noted beside the route ids.
 */
#include "where_fixture.hpp"

namespace {

using namespace where_test;
using platform::display::Image;

/// The route's POIs as the detail lists them: plan order, inactive ones left out.
std::vector<std::string> poi_names(guide::shell::App& app, std::int64_t plan) {
    std::vector<std::string> names;
    for (const auto& poi : app.db().returnAsTable(app.db().get_pois_by_plan(plan)))
        if (poi->integer("active") != 0)
            names.push_back(poi->text("designation_en"));
    return names;
}

class RouteDetail : public Routes {
protected:
    /// The shipped route with this id, as the list holds it.
    std::shared_ptr<guide::content::Row> route(std::int64_t id) {
        for (const auto& row : routes(0))
            if (row->integer("planId") == id)
                return row;
        ADD_FAILURE() << "no route " << id;
        return {};
    }
    void open_from_list(std::int64_t id) {
        open_list();
        const auto all = routes(0);
        const auto at = std::ranges::find_if(
            all, [id](const auto& row) { return row->integer("planId") == id; });
        list()->scroll_to_index(static_cast<std::size_t>(at - all.begin()), 0);
        h.advance(100);
        open_route(ucaseACC(route(id)->text("title_en")));
        ASSERT_EQ(h.current(), std::string(s::where_detail));
    }
    std::vector<std::string> row_names() {
        std::vector<std::string> names;
        auto rows = h.find_all("plan_poi_name");
        // Sorting by height on the screen makes the result the order a reader sees, whatever order
        // find_all() gives.
        std::ranges::sort(rows, [](const auto& a, const auto& b) {
            return a->world_bounds().y < b->world_bounds().y;
        });
        for (const auto& o : rows)
            names.push_back(std::dynamic_pointer_cast<Text>(o)->text());
        return names;
    }
};

TEST_F(RouteDetail, ShowsTheTitleIntroSuggestionsAndThePoisInRouteOrder) {
    open_from_list(101); // a route whose texts hold stored line breaks
    const auto plan = route(101);
    const auto title = ucaseACC(plan->text("title_en"));
    EXPECT_EQ(get<Text>("plan_strip_title")->text(), title);
    EXPECT_EQ(get<Text>("intro_box_heading")->text(), title);
    EXPECT_EQ(get<Text>("suggestions_box_heading")->text(), "MY SUGGESTIONS");
    const auto body = get<Text>("suggestions_box_text")->text();
    EXPECT_NE(body.find('\n'), std::string::npos);
    EXPECT_EQ(body.find("\\n"), std::string::npos);

    // The heading of the POIs stands 35 points under the last box, less its own 4.
    const auto box = get("suggestions_box")->world_bounds();
    EXPECT_FLOAT_EQ(get("plan_list_heading")->world_bounds().bottom(), box.bottom() + 31);
    EXPECT_EQ(get<Text>("plan_list_heading")->text(), "OUR SUGGESTIONS");
    const auto names = row_names();
    EXPECT_EQ(names, poi_names(app(), 101));
    auto sorted = names;
    // If the route's names happened to be in alphabetical order, the comparison above could not
    // tell the two orders apart; this rules that out.
    std::ranges::sort(sorted);
    EXPECT_NE(names, sorted) << "the route's order, not the alphabet";
    const auto first_row = h.find_all("plan_poi_row").front()->world_bounds();
    EXPECT_FLOAT_EQ(first_row.y, box.bottom() + 35);
    // The content height is the first row's distance from the top of the area, plus 50 points a
    // row and 10 more. With the first row 300 down and four POIs that is 300 + 200 + 10 = 510. It
    // holds only while the area is unscrolled, as world bounds move with it.
    EXPECT_FLOAT_EQ(scroll()->scroll_height(),
                    first_row.y - scroll()->world_bounds().y + 50 * names.size() + 10);

    // The list's title bar came along (the shared buttons stay on their chrome layer), but
    // not the map's close control: the routes list has no map of its own.
    const auto group = std::dynamic_pointer_cast<platform::display::Group>(h.find("top_bar_group"));
    ASSERT_TRUE(group);
    std::vector<std::string> parts;
    for (const auto& child : group->children())
        parts.push_back(child->name);
    EXPECT_EQ(parts, (std::vector<std::string>{
                         "title_bar", "status_strip", "title_text", "title_icon"}));
    EXPECT_TRUE(get("menu_home_btn")->visible_on_screen());
}

TEST_F(RouteDetail, WithoutADescriptionTheHeadingFollowsTheIntroBox) {
    open_from_list(107); // a route without a description
    EXPECT_FALSE(h.find("suggestions_box"));
    const auto intro = get("intro_box")->world_bounds();
    EXPECT_FLOAT_EQ(get("plan_list_heading")->world_bounds().bottom(), intro.bottom() + 31);
    EXPECT_EQ(row_names(), poi_names(app(), 107));
}

TEST_F(RouteDetail, AnInactivePoiOfTheRouteIsLeftOut) {
    open_from_list(103); // a route with an inactive POI
    const auto all = app().db().returnAsTable(app().db().get_pois_by_plan(103));
    const auto names = row_names();
    // One less than the query returns: the route must have exactly one inactive POI for this to
    // hold.
    EXPECT_EQ(names.size() + 1, all.size());
    EXPECT_EQ(std::ranges::find(names, "Closed Café"), names.end());
}

TEST_F(RouteDetail, AVerticalDragOnAPoiRowScrollsAndOpensNothingAndATapOpensTheSpot) {
    open_from_list(101);
    scroll()->scroll_to_position(0, 300);
    h.advance(100);
    auto row = h.find_all("plan_poi_row").front();
    auto b = row->world_bounds();
    // Starts 25 points into the row and ends 120 above it, 145 points of upward travel. The 1500
    // ms after it let the scroll settle before its offset is read.
    h.drag(b.x + 100, b.y + 25, b.x + 100, b.y - 120, 300);
    h.advance(1500);
    EXPECT_EQ(h.current(), std::string(s::where_detail));
    const float offset = scroll()->scroll_offset().y;
    EXPECT_GT(offset, 50);

    // A move within 10 points is still a tap.
    const auto route_scroll = scroll();
    const auto area = route_scroll->world_bounds();
    const auto rows = h.find_all("plan_poi_row");
    // Picks a row that lies wholly inside the area; the middle of a half-hidden one might fall
    // outside it and the touch would miss.
    const auto shown = std::ranges::find_if(rows, [&area](const auto& r) {
        return r->world_bounds().y >= area.y && r->world_bounds().bottom() <= area.bottom();
    });
    ASSERT_NE(shown, rows.end());
    const auto index = static_cast<std::size_t>(shown - rows.begin());
    b = (*shown)->world_bounds();
    h.touch(platform::input::TouchPhase::began, b.x + 100, b.y + 25);
    h.touch(platform::input::TouchPhase::moved, b.x + 100, b.y + 33);
    h.touch(platform::input::TouchPhase::ended, b.x + 100, b.y + 33);
    // Looks 40 ms after the touch for the mark on the tapped row; the 260 that follow make up the
    // 300 ms used for a change of screen elsewhere.
    h.advance(40);
    EXPECT_TRUE(h.find_all("plan_poi_tap_row").at(index)->visible);
    h.advance(260);
    EXPECT_EQ(h.current(), std::string(s::spots_detail));
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(h.find("poi_name"))->text(),
              ucaseACC(poi_names(app(), 101).at(index)));

    h.tap(*h.find("btn_back"));
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::where_detail));
    // route_scroll was taken before the tap, so this reads the very view that was left, not one
    // looked up anew.
    EXPECT_FLOAT_EQ(route_scroll->scroll_offset().y, offset);
    EXPECT_TRUE(get("menu_home_btn")->visible_on_screen());
}

// As on the guide and spot details, a rightward drag at the body's left edge fades the
// screen out over 200 ms and then slides back to the list; the title bar stays opaque.
TEST_F(RouteDetail, ARightSwipeAtTheLeftEdgeFadesThenGoesBackToTheList) {
    open_from_list(101);
    const auto* detail = app().runtime().scenes().find(std::string(s::where_detail));
    const auto area = app().stage().visible_area();
    h.drag(area.x + 40, 300, area.x + 200, 300, 100);
    h.advance(100);
    EXPECT_EQ(h.current(), std::string(s::where_detail)) << "it fades first";
    // Halfway through the 200 ms fade; the limit of 0.9 asks only that the fade has clearly begun,
    // without fixing its curve.
    EXPECT_LT(detail->view().alpha, 0.9f);
    ASSERT_TRUE(app().top_bar_group);
    // The bar hangs from the stage's root and not from the detail's view, so the view's alpha does
    // not reach it.
    EXPECT_EQ(app().top_bar_group->parent(), &app().stage().root()) << "the bar stays still";
    h.advance(150);
    EXPECT_EQ(h.current(), std::string(s::where_home));
    h.advance(300);
    // Searches the view of the screen now showing, so it passes only if the title came back to the
    // list.
    const auto title = testing_support::find_in(h.screen_view(), "title_text");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->visible_on_screen());
    // A vertical drag scrolls and stays.
    open_from_list(101);
    h.drag(160, 400, 160, 200, 200);
    h.advance(500);
    EXPECT_EQ(h.current(), std::string(s::where_detail));
}

TEST_F(RouteDetail, TheMapShowsEveryPoiOfTheRoute) {
    open_from_list(101);
    h.fix(37.9850, -20.0300);
    h.tap(*get("btn_map"));
    h.advance(1600);
    const auto& map = guide::map::map_overlay(app()).myMap();
    ASSERT_TRUE(map);
    std::vector<std::string> titles;
    for (const auto& marker : map->markers())
        titles.push_back(marker.title);
    // Same names in the same order as the rows, so inactive POIs must get no marker. The titles
    // are compared as stored, without ucaseACC.
    EXPECT_EQ(titles, poi_names(app(), 101));
    h.key(platform::input::Key::back);
    h.advance(500);
    EXPECT_FALSE(guide::map::map_overlay(app()).is_open());
    EXPECT_EQ(h.current(), std::string(s::where_detail));
}

TEST_F(RouteDetail, APlanWithoutPictureTextsOrPoisDrawsWithoutThoseParts) {
    open_list();
    // The row has just an id and a title, so the other columns of a route are absent. Going
    // straight to the screen is what lets such a row be shown without being in the list.
    auto bare = std::make_shared<guide::content::Row>(
        guide::content::Row::Columns{{"planId", std::int64_t{999}}, {"title_en", "Bare"}});
    auto params = std::make_shared<guide::shell::MoveParams>();
    params->where_info = bare;
    app().goToScreen(s::where_detail, platform::scenes::Effect::slide_from_right, 200, params);
    h.advance(300);
    EXPECT_EQ(get<Image>("plan_detail_picture")->path(), "assets/img/where/where_imgs/no_pic.png");
    EXPECT_FALSE(h.find("suggestions_box"));
    EXPECT_TRUE(h.find_all("plan_poi_row").empty());
    const float heading_bottom = get("plan_list_heading")->world_bounds().bottom();
    EXPECT_FLOAT_EQ(heading_bottom, get("intro_box")->world_bounds().bottom() + 31);
    EXPECT_GT(scroll()->scroll_height(), 0);
    h.tap(*get("btn_back"));
    h.advance(300);
    EXPECT_EQ(h.current(), std::string(s::where_home));
}

} // namespace
