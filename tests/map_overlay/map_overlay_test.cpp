/*
 * Drives the map overlay from opening to closing, on a phone, on Android and with a map that
 * cannot be reached. A typical test sets the position fix, opens a target, advances one frame for
 * the geocoding answer, then reads the markers, viewport, alerts or opened URLs. Opening also
 * raises a block overlay that swallows touches for 1500 ms, so tests that tap a button usually
 * wait it out first. Closing has two steps: the top bar returns first, and the map view goes a
 * frame later.
 */
#include "support/screen_names.hpp"
#include "guide/content/db.hpp"
#include "overlay_fixture.hpp"
#include "platform/anim/clock.hpp"

#include <cmath>

namespace {

using guide::map::MapTarget;
using platform::input::Key;
using platform::input::TouchPhase;
using testing_support::OverlayFixture;
namespace s = guide::screens;

// One clock step. Work put off to the next step, such as the geocoding answer or the removal of
// the map view, is done after advancing this far.
constexpr double frame = platform::anim::Clock::frame_ms;
// The user stands in the Baixa; the fix is stored as "37.9885", "-20.0015".
constexpr double user_lat = 37.98853;
constexpr double user_lon = -20.00147;

// Inheriting the fixture's constructors lets the classes below choose another device or map path
// while sharing these helpers.
class MapOverlay : public OverlayFixture {
protected:
    using OverlayFixture::OverlayFixture;

    // The fix has to come before the opening, because without a position the overlay refuses and
    // shows an alert. One frame of the block overlay's 1500 ms has passed on return.
    void open_at_user(const MapTarget& target) {
        harness_.fix(user_lat, user_lon);
        open(target);
        harness_.advance(frame); // the geocoding answer
    }
    MapTarget two_pois() {
        // The order of the rows sets the marker indexes. The second row has no street, which
        // covers the absent column.
        return MapTarget::of_list(
            {row(1, "Sé de Calvessa", 37.9903, -20.0015, "Rua dos Correeiros"),
             row(2, "Mercado do Peixe", 37.9831, -19.9938)});
    }
    void tap_directions() { harness_.tap(*overlay_.directions_button()); }
    // A tap on the pin's head, which stands above its tip.
    void tap_marker(std::size_t index) {
        const auto tip = overlay_.myMap()->marker_point(index);
        harness_.tap(tip.x, tip.y - 20);
    }
    // The end of a marker's subtitle: a blank line parts it from the street, and with an empty
    // street the subtitle starts with the two line breaks.
    std::string distance_line(const std::string& distance) {
        return "\n\n" + app_.tr("Distance") + ": " + distance;
    }
};

class AndroidMapOverlay : public MapOverlay {
protected:
    AndroidMapOverlay() : MapOverlay("android") {}
};

// The second argument is a path that does not exist, so opening ends in the connection alert and
// no markers are placed.
class UnreachableMap : public MapOverlay {
protected:
    UnreachableMap() : MapOverlay("phone", "/nonexistent/calvessa-map") {}
};

// No fix is set here. The refusal must leave the screen as it was: no block overlay, and the top
// bar still in place.
TEST_F(MapOverlay, RefusesWithoutAPosition) {
    open(poi_at(38.006, -19.982));
    harness_.advance(frame);
    ASSERT_TRUE(alerts().showing());
    EXPECT_EQ(alerts().title(), "Error");
    EXPECT_EQ(alerts().message(), app_.tr("Not GPS"));
    EXPECT_EQ(alerts().buttons(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_FALSE(app_.block_overlay().shown());
    EXPECT_TRUE(top_bar_shown());

    // Answering the alert only dismisses it; no opening may follow a frame later.
    alerts().answer(0);
    harness_.advance(frame);
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_TRUE(harness_.find_all("close_map_overlay").empty());
}

// The fix is set so that the missing alert proves the two phases were ignored, not that the
// opening was refused for want of a position.
TEST_F(MapOverlay, OnlyTheEndOfATouchOpensIt) {
    harness_.fix(user_lat, user_lon);
    overlay_.toggle_close_map_btn(TouchPhase::began, poi_at(38.006, -19.982));
    overlay_.toggle_close_map_btn(TouchPhase::moved, poi_at(38.006, -19.982));
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_FALSE(alerts().showing());
}

TEST_F(MapOverlay, CoversTheScreenBelowTheTitleBarAndTakesOverTheTitleBar) {
    open_at_user(two_pois());
    const auto area = app_.stage().visible_area();
    // The title bar starts below the status bar and is 44 points high, so the map begins at
    // bar_top + 44 and both buttons sit on its middle line at bar_top + 22.
    const float bar_top = area.y + app_.stage().status_bar_height();

    const auto map = harness_.find("myMap");
    ASSERT_EQ(map, overlay_.myMap());
    EXPECT_FLOAT_EQ(map->x, area.x);
    EXPECT_FLOAT_EQ(map->y, bar_top + 44);
    EXPECT_DOUBLE_EQ(overlay_.myMap()->viewport().width(), area.width);
    EXPECT_DOUBLE_EQ(overlay_.myMap()->viewport().height(), area.bottom() - (bar_top + 44));
    EXPECT_EQ(overlay_.myMap()->map_type(), "standard");

    const auto close = overlay_.close_map_overlay();
    const auto touch = overlay_.close_map_overlay_touch();
    EXPECT_TRUE(close->visible);
    EXPECT_FLOAT_EQ(close->x, area.right() - 30);
    EXPECT_FLOAT_EQ(close->y, bar_top + 22);
    EXPECT_FLOAT_EQ(close->width(), 30);
    // The touch area is wider than the 30-point button and shares its x, so it reaches 5 points
    // further on either side.
    EXPECT_FLOAT_EQ(touch->width(), 40);
    EXPECT_FLOAT_EQ(touch->height(), 40);
    EXPECT_FLOAT_EQ(touch->x, close->x);
    const auto directions = overlay_.directions_button();
    EXPECT_FLOAT_EQ(directions->x, area.x + 30);
    EXPECT_FLOAT_EQ(directions->y, bar_top + 22);

    // The top bar's own buttons are gone and take no touches while the map is open.
    for (const auto& object : top_bar_) {
        // Being drawn and taking touches are separate flags, so both have to be off.
        EXPECT_FALSE(object->visible) << object->name;
        EXPECT_FALSE(object->hit_testable) << object->name;
    }
}

TEST_F(MapOverlay, BlockOverlayCoversEverythingForTheFirst1500Ms) {
    open_at_user(two_pois());
    ASSERT_TRUE(app_.block_overlay().shown());
    // The last child of the root lies on top, which puts the block overlay above the map and its
    // buttons.
    EXPECT_EQ(app_.stage().root().children().back(), app_.block_overlay().object());

    // A tap on the directions button meanwhile reaches nothing.
    tap_directions();
    // No marker is chosen yet, so a tap that got through would raise the alert asking for a POI.
    EXPECT_FALSE(alerts().showing());

    // Opening already used one frame, so this stops at 1500 ms less one frame; the two frames
    // after it pass the limit.
    harness_.advance(1500 - 2 * frame);
    EXPECT_TRUE(app_.block_overlay().shown());
    harness_.advance(2 * frame);
    EXPECT_FALSE(app_.block_overlay().shown());
}

TEST_F(MapOverlay, ListMarkersCarryNameStreetAndDistance) {
    open_at_user(two_pois());
    const auto& markers = overlay_.myMap()->markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].title, "Sé de Calvessa");
    // The latitudes 37.9903 and 37.9885 differ by 0.0018 degrees, which at about 111.2 km a degree
    // is 0.20 km.
    EXPECT_EQ(markers[0].subtitle, "Rua dos Correeiros" + distance_line("0.20 kms"));
    EXPECT_DOUBLE_EQ(markers[0].position.latitude, 37.9903);
    // An absent street counts as empty.
    EXPECT_EQ(markers[1].title, "Mercado do Peixe");
    EXPECT_EQ(markers[1].subtitle, distance_line("0.90 kms"));
}

TEST_F(MapOverlay, FarAwayPoiShowsNoFigureAloneButItsDistanceInAList) {
    harness_.fix(user_lat, user_lon);
    open(poi_at(47.0, -20.0)); // about 1002 km north
    harness_.advance(frame);
    ASSERT_EQ(overlay_.myMap()->markers().size(), 1u);
    EXPECT_EQ(overlay_.myMap()->markers()[0].subtitle,
              "Largo do Castelo" + distance_line("-- kms"));

    // Closes the first map and lets its block overlay run out before the next opening.
    harness_.key(Key::back);
    harness_.advance(1500);
    open(MapTarget::of_list({row(7, "Far", 47.0, -20.0)}));
    harness_.advance(frame);
    ASSERT_EQ(overlay_.myMap()->markers().size(), 1u);
    EXPECT_EQ(overlay_.myMap()->markers()[0].subtitle, distance_line("1002.03 kms"));
}

TEST_F(MapOverlay, AnEmptyListShowsTheUserAlone) {
    open_at_user(MapTarget::of_list({}));
    const auto& map = *overlay_.myMap();
    EXPECT_TRUE(map.markers().empty());
    const auto centre = map.region().centre;
    // The fix given was 37.98853, which is 0.00003 away from the stored 37.9885. The tolerance of
    // 1e-6 therefore tells the two apart: the map must use the stored position.
    EXPECT_NEAR(centre.latitude, 37.9885, 1e-6);
    EXPECT_NEAR(centre.longitude, -20.0015, 1e-6);
    // The user's own position is marked on the map, apart from the markers.
    ASSERT_TRUE(map.user_position());
    EXPECT_NEAR(map.user_position()->latitude, 37.9885, 1e-6);
    EXPECT_NEAR(map.user_position()->longitude, -20.0015, 1e-6);
}

TEST_F(MapOverlay, RegionHoldsUserAndPoisWithATenPercentMarginEachSide) {
    const struct {
        const char* what;
        MapTarget target;
        std::vector<platform::widgets::map::LatLon> corners;     // extremes besides the user
        platform::widgets::map::LatLon user{user_lat, user_lon}; // as the fix gives it
    } cases[] = {
        {"single POI", poi_at(37.9812, -20.003), {{37.9812, -20.003}}},
        {"list", two_pois(), {{37.9903, -20.0015}, {37.9831, -19.9938}}},
        // Where a degree of latitude is drawn much taller at one end than at the other.
        {"single POI, the visitor very far away", // pictured in map_overlay_far_visitor.png
         poi_at(37.9812, -20.003),
         {{37.9812, -20.003}},
         {0.00001, 0.00002}},
        {"list, the visitor in the far north", two_pois(), {{37.9903, -20.0015}}, {70, -10}},
    };
    // The cases share one overlay, so each one ends by closing the map and waiting out its block
    // overlay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness_.fix(c.user.latitude, c.user.longitude);
        open(c.target);
        harness_.advance(frame); // the geocoding answer
        const auto& map = *overlay_.myMap();
        const auto& viewport = map.viewport();
        // At the lowest zoom the region could not be widened any further, and the margin measured
        // below would mean nothing.
        ASSERT_GT(viewport.zoom(), platform::widgets::map::MapViewport::min_zoom);
        // The extent is measured in view points, not degrees. Mercator stretches latitude towards
        // the poles, so for a distant visitor the middle in degrees is not the middle of the
        // picture.
        double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
        auto corners = c.corners;
        ASSERT_TRUE(map.user_position());
        corners.push_back(*map.user_position()); // as the app stores it
        for (const auto& p : corners) {
            const auto v = viewport.to_view(p);
            min_x = std::min(min_x, v.x), max_x = std::max(max_x, v.x);
            min_y = std::min(min_y, v.y), max_y = std::max(max_y, v.y);
        }
        // Centred on the middle of the extent...
        EXPECT_NEAR((min_x + max_x) / 2, viewport.width() / 2, 0.5);
        EXPECT_NEAR((min_y + max_y) / 2, viewport.height() / 2, 0.5);
        // ...and the tighter side spans the extent plus 20%.
        const double fill =
            std::max((max_x - min_x) / viewport.width(), (max_y - min_y) / viewport.height());
        // Ten percent on each side makes the view 1.2 times the extent, so the extent fills 1 /
        // 1.2, about 0.83, of the tighter side. The other side fills less, hence the larger of the
        // two ratios.
        EXPECT_NEAR(fill, 1 / 1.2, 0.01);
        // True just for the visitor at latitude 0.00001.
        if (c.user.latitude < 1)
            harness_.screenshot("map_overlay_far_visitor");
        harness_.key(Key::back);
        harness_.advance(1500);
    }
}

TEST_F(MapOverlay, DirectionsLeadFromTheUserToTheSinglePoi) {
    // The extra digits of 38.0060004 vanish at six decimals, so the link carries 38.006. The start
    // is the stored position text.
    open_at_user(poi_at(38.0060004, -19.982));
    // The directions button can be reached only once the block overlay has gone.
    harness_.advance(1500);
    tap_directions();
    EXPECT_EQ(harness_.urls(), std::vector<std::string>{"comgooglemaps://?mapmode=streetview&daddr="
                                                        "38.006,-19.982&saddr=37.9885,-20.0015"});
}

TEST_F(MapOverlay, DirectionsFallBackToTheWebWhenTheMapsAppCannotOpen) {
    // Makes the device refuse links with this scheme. The same query must then follow the web
    // address, and that address is the one URL recorded.
    harness_.device().unopenable_prefixes = {"comgooglemaps:"};
    open_at_user(poi_at(38.006, -19.982));
    harness_.advance(1500);
    tap_directions();
    EXPECT_EQ(harness_.urls(),
              std::vector<std::string>{"https://maps.apple.com/?mapmode=streetview"
                                       "&daddr=38.006,-19.982&saddr=37.9885,-20.0015"});
}

// Nothing is marked as unopenable here, so the single recorded URL shows that Android uses the web
// address without the maps app's link.
TEST_F(AndroidMapOverlay, DirectionsGoToTheWebMaps) {
    open_at_user(poi_at(38.006, -19.982));
    harness_.advance(1500);
    tap_directions();
    EXPECT_EQ(harness_.urls(), std::vector<std::string>{"https://maps.google.com/maps?mapmode="
                                                        "streetview&daddr=38.006,-19.982&saddr="
                                                        "37.9885,-20.0015"});
}

TEST_F(MapOverlay, ListDirectionsWaitForAMarkerTap) {
    open_at_user(two_pois());
    harness_.advance(100);
    harness_.advance(1500);
    tap_directions();
    ASSERT_TRUE(alerts().showing());
    EXPECT_EQ(alerts().title(), "Maps");
    EXPECT_EQ(alerts().message(), "You need to choose a POI");
    EXPECT_EQ(alerts().buttons(), std::vector<std::string>{"OK"});
    // The alert replaces the link: no URL may be opened before a marker is chosen.
    EXPECT_TRUE(harness_.urls().empty());
    alerts().answer(0);
    harness_.advance(frame);

    tap_marker(0); // marker 1 lies under the zoom buttons
    // The tap on a marker is what sets the chosen position, and the link below must lead to marker
    // 0, at 37.9903,-20.0015.
    ASSERT_TRUE(overlay_.chosen_position().has_value());
    tap_directions();
    EXPECT_EQ(harness_.urls(), std::vector<std::string>{"comgooglemaps://?mapmode=streetview&daddr="
                                                        "37.9903,-20.0015&saddr=37.9885,-20.0015"});
}

TEST_F(MapOverlay, CloseWithin1500MsLeavesTheBlockOverlayToTheEnd) {
    open_at_user(two_pois());
    harness_.advance(300);
    harness_.key(Key::back);
    EXPECT_TRUE(top_bar_shown());
    // These change at once on the back key, before any further frame.
    EXPECT_FALSE(overlay_.close_map_overlay()->visible);
    EXPECT_EQ(overlay_.directions_button(), nullptr);
    EXPECT_TRUE(overlay_.is_open()); // the map view goes 10 ms later
    harness_.advance(frame);
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_TRUE(harness_.find_all("myMap").empty());

    // Closing the map does not end the block overlay, which keeps the time counted from the
    // opening.
    EXPECT_TRUE(app_.block_overlay().shown());
    // One frame passed on opening, 300 ms before the back key and one frame after it. This advance
    // brings the total to 1500 ms less one frame, and the next takes it one frame past the limit.
    harness_.advance(1500 - 300 - 3 * frame);
    EXPECT_TRUE(app_.block_overlay().shown());
    harness_.advance(2 * frame);
    EXPECT_FALSE(app_.block_overlay().shown());
}

TEST_F(MapOverlay, CloseButtonTakesTouchesAroundItAndOpeningsStartAfresh) {
    open_at_user(poi_at(38.006, -19.982));
    harness_.advance(1500);
    const auto first_close = overlay_.close_map_overlay();
    const auto first_touch = overlay_.close_map_overlay_touch();
    // An offset of 19 lies beyond the 15 points of the button's half width but within the 20 of
    // the touch area, so it is the touch area that must answer.
    harness_.tap(first_close->x + 19, first_close->y + 19); // inside the 40-point area
    EXPECT_TRUE(top_bar_shown());
    // Only the bar's objects whose names end in "_handler" are required to take touches again.
    for (const auto& object : top_bar_) {
        if (object->name.ends_with("_handler")) {
            EXPECT_TRUE(object->hit_testable) << object->name;
        }
    }
    harness_.advance(frame);
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_EQ(harness_.current(), std::string(s::spots_list));

    open(two_pois());
    harness_.advance(frame);
    // The pointers kept from the first opening hold the old pair alive, so its state can still be
    // read after it has left the display.
    EXPECT_NE(overlay_.close_map_overlay_touch(), first_touch);
    EXPECT_FALSE(first_touch->hit_testable);
    EXPECT_FALSE(first_close->visible);
    // The choice belongs to one opening; carried over, it would let directions lead to a POI of an
    // earlier map.
    EXPECT_FALSE(overlay_.chosen_position().has_value());
    // The first pair, left on the display root, is gone: openings do not pile buttons up.
    EXPECT_EQ(harness_.find_all("close_map_overlay").size(), 1u);
    EXPECT_EQ(first_close->parent(), nullptr);
    for (int opening = 0; opening < 5; ++opening) {
        harness_.tap(overlay_.close_map_overlay()->x, overlay_.close_map_overlay()->y);
        harness_.advance(1500);
        open(two_pois());
        harness_.advance(frame);
    }
    EXPECT_EQ(harness_.find_all("close_map_overlay").size(), 1u);
    EXPECT_EQ(harness_.find_all("close_map_overlay_touch").size(), 1u);
}

TEST_F(MapOverlay, BackClosesOnlyTheMapThenActsOnTheScreen) {
    open_at_user(two_pois());
    harness_.advance(1500);
    // Taken before the back key, to show that closing the map uses up the key without touching the
    // screen history. The second press then goes home.
    const auto history = harness_.history();
    harness_.key(Key::back);
    harness_.advance(100);
    EXPECT_FALSE(overlay_.is_open());
    EXPECT_EQ(harness_.history(), history);

    harness_.key(Key::back);
    harness_.advance(300);
    EXPECT_EQ(harness_.current(), std::string(s::home));
}

TEST_F(MapOverlay, MenuKeyDoesNothingWhileTheMapIsOpen) {
    open_at_user(two_pois());
    harness_.advance(1500);
    // An unchanged x of the screen layer shows that the menu key did not shift the screen under
    // the map.
    const auto layer_x = app_.stage().screen_layer().x;
    harness_.key(Key::menu);
    harness_.advance(300);
    EXPECT_TRUE(overlay_.is_open());
    EXPECT_EQ(app_.stage().screen_layer().x, layer_x);
}

// Without a connection the map view is created but gets no markers, and the top bar stays hidden
// until the alert is answered.
TEST_F(UnreachableMap, ClosesAfterTheConnectionAlert) {
    open_at_user(poi_at(38.006, -19.982));
    ASSERT_TRUE(alerts().showing());
    EXPECT_EQ(alerts().title(), "Error");
    EXPECT_EQ(alerts().message(), app_.tr("NotConnection"));
    EXPECT_EQ(alerts().buttons(), std::vector<std::string>{"OK"});
    EXPECT_TRUE(overlay_.myMap()->markers().empty());
    EXPECT_FALSE(top_bar_shown());

    alerts().answer(0);
    // The answer starts the same two steps as the back key: the top bar returns in this frame and
    // the map view goes in the next.
    harness_.advance(frame);
    EXPECT_TRUE(top_bar_shown());
    harness_.advance(frame);
    EXPECT_FALSE(overlay_.is_open());
}

} // namespace

namespace {

// The overlay over a list of spots of the shipped database, as a person sees it.
TEST_F(MapOverlay, ScreenshotOfTheMarkersOfAList) {
    auto& db = app_.db();
    guide::content::RowList rows;
    for (const auto& poi : db.returnAsTable(db.get_all_pois())) {
        // A missing coordinate counts as 0, which falls outside the box below, so such rows are
        // left out.
        const auto lat = poi->number("latitude").value_or(0);
        const auto lon = poi->number("longitude").value_or(0);
        // The box is about 1.4 km each way and holds the user's position. At most 12 rows are
        // taken, in the order the database returns them.
        if (lat > 37.979 && lat < 37.992 && lon > -20.006 && lon < -19.99 && rows.size() < 12)
            rows.push_back(poi);
    }
    // Guards against a picture with hardly any markers if the shipped data changes.
    ASSERT_GE(rows.size(), 3u);
    open_at_user(MapTarget::of_list(rows));
    harness_.advance(1500);
    ASSERT_EQ(overlay_.myMap()->markers().size(), rows.size());
    harness_.screenshot("map_overlay_list");
    // Possible only after the 1500 ms above, since the block overlay would swallow the tap.
    tap_marker(0);
    harness_.advance(100);
    harness_.screenshot("map_overlay_list_callout");
}

} // namespace
