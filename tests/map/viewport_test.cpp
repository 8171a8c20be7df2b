// Projection and the view's region: fitting spans to the rectangle, zooming about a point,
// panning within the city, and which marker a tap falls on.

#include "platform/widgets/map/map_viewport.hpp"
#include "platform/widgets/map/markers.hpp"

#include <gtest/gtest.h>

namespace map = platform::widgets::map;

namespace {

const map::GeoBounds city{37.970, -20.050, 38.030, -19.950};

} // namespace

TEST(WebMercator, KnownPointsAndRoundTrip) {
    EXPECT_NEAR(map::to_world({0, 0}).x, 0.5, 1e-12);
    EXPECT_NEAR(map::to_world({0, 0}).y, 0.5, 1e-12);
    EXPECT_NEAR(map::to_world({0, -180}).x, 0.0, 1e-12);
    EXPECT_NEAR(map::to_world({map::max_mercator_latitude, 0}).y, 0.0, 1e-9);
    // North is up: a higher latitude has a smaller y.
    EXPECT_LT(map::to_world({38.01, -20}).y, map::to_world({38.0, -20}).y);
    for (const map::LatLon p : {map::LatLon{38.0, -20.0}, map::LatLon{-33.9, 151.2}}) {
        const map::LatLon back = map::to_lat_lon(map::to_world(p));
        EXPECT_NEAR(back.latitude, p.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, p.longitude, 1e-9);
    }
    EXPECT_NEAR(map::distance_m({38.0, -20.0}, {38.0, -19.99}), 876.5, 1.0);
}

TEST(MapViewport, RegionFitsTheTighterSpanAndCentres) {
    map::MapViewport view(320, 400);
    const map::Region wanted{{38.0, -20.0}, 0.01, 0.04};
    view.show_region(wanted);
    const map::Region shown = view.region();
    EXPECT_NEAR(shown.centre.latitude, 38.0, 1e-9);
    EXPECT_NEAR(shown.centre.longitude, -20.0, 1e-9);
    // The longitude span is the tighter one here: it fills the width exactly, and the
    // latitude span shown holds the one asked for.
    EXPECT_NEAR(shown.longitude_span, 0.04, 1e-9);
    EXPECT_GE(shown.latitude_span, 0.01);
    const map::ViewPoint centre = view.to_view(wanted.centre);
    EXPECT_NEAR(centre.x, 160, 1e-6);
    EXPECT_NEAR(centre.y, 200, 1e-6);
    // The region's corners lie inside the rectangle.
    const map::ViewPoint corner = view.to_view(map::LatLon{38.005, -20.02});
    EXPECT_NEAR(corner.x, 0, 1e-6);
    EXPECT_GT(corner.y, 0);
}

TEST(MapViewport, DegenerateRegionsStayWithinTheZoomLimits) {
    map::MapViewport view(320, 400);
    view.show_region({{38.0, -20.0}, 0, 0}); // a list with no POIs: centred on the user
    EXPECT_DOUBLE_EQ(view.zoom(), map::MapViewport::max_zoom);
    EXPECT_NEAR(view.centre().latitude, 38.0, 1e-9);
    view.show_region({{20.0, 0.0}, -4, -30}); // negative spans count as their size
    EXPECT_NEAR(view.region().longitude_span, 30, 1e-6);
    view.show_region({{0, 0}, 170, 360 * 40});
    EXPECT_DOUBLE_EQ(view.zoom(), map::MapViewport::min_zoom);
}

TEST(MapViewport, ZoomKeepsTheAnchorAndPanFollowsTheFinger) {
    map::MapViewport view(320, 400);
    view.show_region({{38.0, -20.0}, 0.02, 0.02});
    const map::ViewPoint anchor{50, 300};
    const map::LatLon under = view.to_lat_lon(anchor);
    const double zoom = view.zoom();
    view.zoom_about(2, anchor);
    EXPECT_NEAR(view.zoom(), zoom + 1, 1e-9);
    const map::ViewPoint after = view.to_view(under);
    EXPECT_NEAR(after.x, anchor.x, 1e-6);
    EXPECT_NEAR(after.y, anchor.y, 1e-6);

    const map::LatLon grabbed = view.to_lat_lon({100, 100});
    view.pan_by(30, -20, city);
    const map::ViewPoint moved = view.to_view(grabbed);
    EXPECT_NEAR(moved.x, 130, 1e-6);
    EXPECT_NEAR(moved.y, 80, 1e-6);
}

TEST(MapViewport, PanningStopsAtTheCityEdge) {
    map::MapViewport view(320, 400);
    view.show_region({{38.0, -20.0}, 0.02, 0.02});
    view.pan_by(-1e6, 1e6, city); // far to the east and north... and beyond
    EXPECT_NEAR(view.centre().longitude, city.east, 1e-9);
    EXPECT_NEAR(view.centre().latitude, city.north, 1e-6);

    // A region far from the city is shown as asked, and panning does not jump back.
    view.show_region({{48.0, 2.0}, 0.02, 0.02});
    view.pan_by(10, 0, city);
    EXPECT_NEAR(view.centre().latitude, 48.0, 1e-9);
    EXPECT_LT(view.centre().longitude, 2.0);
}

TEST(MarkerHitTest, TheTopmostPinUnderTheFingerWins) {
    const std::vector<map::ViewPoint> tips{{100, 100}, {110, 100}, {200, 200}};
    EXPECT_EQ(map::marker_at(tips, {105, 80}), 1); // both pins; the later one is on top
    EXPECT_EQ(map::marker_at(tips, {88, 80}), 0);
    EXPECT_EQ(map::marker_at(tips, {200, 163}), 2); // the head of the pin
    EXPECT_EQ(map::marker_at(tips, {200, 210}), -1);
    EXPECT_EQ(map::marker_at(tips, {150, 150}), -1);
    EXPECT_EQ(map::marker_at({}, {150, 150}), -1);
}

TEST(CalloutLines, LineBreaksAndEmptyLinesAreKept) {
    EXPECT_EQ(map::callout_lines("Rua da Prata 12\n\nDistance: 0.45 kms"),
              (std::vector<std::string>{"Rua da Prata 12", "", "Distance: 0.45 kms"}));
    EXPECT_EQ(map::callout_lines(""), (std::vector<std::string>{""}));
}
