// The map view as the map overlay uses it, driven through the app's input and clock:
// markers and their callouts, regions, panning and zooming, geocoding answers that come
// later, hiding and removal. Writes the gallery pictures of the view too.

#include "platform/access/description.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/map/map_view.hpp"

#include <gtest/gtest.h>

namespace map = platform::widgets::map;
using platform::display::Point;
using platform::input::TouchPhase;
using platform::widgets::MapView;

namespace {

// Runs a whole headless runtime on a recording device, so the tests reach the view by the app's
// own path: touches and wheel turns enter through the runtime, and time passes only when a test
// steps the clock.
class MapViewTest : public ::testing::Test {
protected:
    MapViewTest() : runtime(device, {.headless = true}) {}

    // Without a source the view finds its map data through the runtime's assets; a test passes one
    // to choose the data itself, such as a failed load. The frame covers x 0 to 320 and y 64 to
    // 480, which is where the fixed touch points of the tests lie. The stage holds the view as
    // well as the caller, so dropping the returned pointer alone does not destroy it.
    std::shared_ptr<MapView> make_view(std::optional<map::MapSource> source = std::nullopt) {
        const platform::display::Rect frame{0, 64, 320, 416};
        auto view = source ? MapView::create(runtime.assets(), runtime.clock(), frame, *source)
                           : MapView::create(runtime.assets(), runtime.clock(), frame);
        runtime.stage().root().insert(view);
        return view;
    }
    // Press and release fall on the same point with no clock step between them.
    void tap(Point at) {
        runtime.touch(TouchPhase::began, at);
        runtime.touch(TouchPhase::ended, at);
    }
    // Goes through the midpoint, so the view sees two moves as it would from a real finger: {160,
    // 250} to {200, 250} passes {180, 250}. The id tells fingers apart.
    void drag(Point from, Point to, int id = 0) {
        runtime.touch(TouchPhase::began, from, id);
        runtime.touch(TouchPhase::moved, {(from.x + to.x) / 2, (from.y + to.y) / 2}, id);
        runtime.touch(TouchPhase::moved, to, id);
        runtime.touch(TouchPhase::ended, to, id);
    }
    // Advances by exactly one frame, which is enough for posted geocoding answers to be delivered.
    void next_frame() { runtime.step(platform::anim::Clock::frame_ms); }

    // Declared before runtime, which is constructed from it and must be destroyed first.
    platform::device::RecordingDevice device{
        {"phone", 640, 960, 20, false}, CALVESSA_RESOURCES, std::filesystem::temp_directory_path()};
    platform::Runtime runtime;
};

// The two points lie 0.0009 degrees of latitude and 0.0022 of longitude apart, so the 0.004 degree
// region that the tests centre between them shows both pins.
const map::LatLon market{37.9831, -19.9938};
const map::LatLon square{37.9840, -19.9960};

} // namespace

TEST_F(MapViewTest, OpensOnTheWholeCityInTheStandardType) {
    const auto view = make_view();
    ASSERT_TRUE(view->has_map_data()) << view->data_error();
    EXPECT_EQ(view->map_type(), "standard");
    EXPECT_TRUE(view->set_map_type("standard"));
    // A type the view does not offer is refused with false and leaves the current one in place.
    EXPECT_FALSE(view->set_map_type("satellite"));
    EXPECT_EQ(view->map_type(), "standard");
    const map::Region shown = view->region();
    EXPECT_GE(shown.longitude_span, 0.1);
    EXPECT_NEAR(shown.centre.latitude, 38.0, 1e-6);
    EXPECT_NEAR(shown.centre.longitude, -20.0, 1e-6);
}

TEST_F(MapViewTest, TappingAMarkerShowsItsCalloutAndCallsItsHandler) {
    const auto view = make_view();
    std::vector<map::LatLon> tapped;
    view->add_marker({market, "MERCADO DO PEIXE", "Cais do Porto Velho\n\nDistance: 0.42 kms",
                      [&](map::LatLon at) { tapped.push_back(at); }});
    view->add_marker({square, "LARGO DO PORTO", "Rua do Porto", nullptr});
    view->set_region({{37.9836, -19.9950}, 0.004, 0.004});
    // The result is an optional index. This tests that no callout is open; an open callout on
    // marker 0 would still count as true.
    EXPECT_FALSE(view->callout_marker());

    // Markers are numbered in the order they were added, and the point given is the tip of the
    // pin, so its head lies at a smaller y.
    const Point pin = view->marker_point(0);
    tap({pin.x, pin.y - 20}); // on the pin's head
    ASSERT_EQ(view->callout_marker(), 0u);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], market);
    EXPECT_EQ(view->callout_title()->text(), "MERCADO DO PEIXE");
    // The empty line between the two line breaks must survive as a line of its own.
    EXPECT_EQ(view->callout_subtitle()->lines(),
              (std::vector<std::string>{"Cais do Porto Velho", "", "Distance: 0.42 kms"}));
    EXPECT_TRUE(view->callout_title()->visible_on_screen());
    // The callout stands above its pin.
    EXPECT_LT(view->callout_title()->world_bounds().bottom(), pin.y - 28);

    // A marker without a handler still opens its callout.
    const Point other = view->marker_point(1);
    tap({other.x, other.y - 20});
    EXPECT_EQ(view->callout_marker(), 1u);
    EXPECT_EQ(view->callout_title()->text(), "LARGO DO PORTO");
    // Still one call: opening the second marker must not run the first one's handler again.
    EXPECT_EQ(tapped.size(), 1u);

    // A tap on the callout keeps it; a tap on the bare map closes it.
    const auto box = view->callout_title()->world_bounds();
    tap({box.x + 2, box.y + 2});
    EXPECT_EQ(view->callout_marker(), 1u);
    // A point inside the view's frame but away from both pins and the callout, so the tap reaches
    // the map itself.
    tap({40, 420});
    EXPECT_FALSE(view->callout_marker());
    EXPECT_FALSE(view->callout_title()->visible_on_screen());
}

// For screen readers and the keyboard each marker in sight is a button named by its title;
// activating one (a tap at its centre, as the page's mirror and the keyboard's Enter do) opens
// its callout, and a marker panned out of sight is not described.
TEST_F(MapViewTest, MarkersInSightAreButtonsNamedByTheirTitles) {
    const auto view = make_view();
    view->add_marker({market, "MERCADO DO PEIXE", "", nullptr});
    view->add_marker({square, "LARGO DO PORTO", "", nullptr});
    view->set_region({{37.9836, -19.9950}, 0.004, 0.004});
    // The view gets a frame to take up the new markers and region before the stage is described.
    next_frame();
    // Describes the stage afresh at each call and keeps only buttons with one of the two titles,
    // so that other buttons on the stage do not upset the count.
    const auto marker_nodes = [&] {
        std::vector<platform::access::Node> found;
        for (const auto& node : platform::access::describe(runtime.stage(), false).nodes)
            if (node.role == platform::display::Role::button &&
                (node.name == "MERCADO DO PEIXE" || node.name == "LARGO DO PORTO"))
                found.push_back(node);
        return found;
    };
    const auto described = marker_nodes();
    ASSERT_EQ(described.size(), 2u);
    for (const auto& node : described) {
        // The second tap comes while the first marker's callout is still open, so the callout must
        // also move from one marker to the other.
        tap(node.centre());
        next_frame();
        ASSERT_TRUE(view->callout_marker());
        EXPECT_EQ(view->callout_title()->text(), node.name);
    }
    // The new centre is about 0.037 degrees north of the markers and the region only 0.002 degrees
    // high, so both are far outside it.
    view->set_region({{38.02, -20.03}, 0.002, 0.002});
    next_frame();
    EXPECT_TRUE(marker_nodes().empty());
}

// A pin too near the view's top for a callout over it opens the callout under its tip, its
// pointer turned up to the pin; nothing of it leaves the view.
TEST_F(MapViewTest, ACalloutThatDoesNotFitOverItsPinOpensUnderItInsideTheView) {
    const auto view = make_view();
    view->add_marker(
        {market, "MERCADO DO PEIXE", "Cais do Porto Velho\n\nDistance: 2.56 kms", nullptr});
    const auto frame = view->world_bounds();
    // The four cases shift the region's centre south and west of the pin, which moves the pin up
    // and to the right. Half the span is 0.002 degrees, so 0.0018 leaves the pin 0.0002 from the
    // northern edge of the region asked for, and 0.0019 leaves it 0.0001 from the eastern one.
    for (const double below_centre : {0.0018, 0.0})
        for (const double east : {0.0, 0.0019}) {
            view->set_region(
                {{market.latitude - below_centre, market.longitude - east}, 0.004, 0.004});
            const Point pin = view->marker_point(0);
            // The pin itself has to be in the view, or the side on which its callout opens would
            // mean nothing.
            ASSERT_GT(pin.y, frame.y);
            view->show_callout(0);
            // The callout is measured by its two texts: the title gives the top, the subtitle the
            // bottom, and the wider of them the right edge.
            const auto title = view->callout_title()->world_bounds();
            const auto subtitle = view->callout_subtitle()->world_bounds();
            EXPECT_GE(title.y, frame.y) << below_centre;
            EXPECT_LE(subtitle.bottom(), frame.bottom()) << below_centre;
            EXPECT_GE(title.x, frame.x);
            EXPECT_LE(std::max(title.right(), subtitle.right()), frame.right());
            // The expected side follows from where the pin really landed, not from the loop
            // values: with less than 100 above the tip the callout has to be under it.
            if (pin.y - frame.y < 100) {
                EXPECT_GT(title.y, pin.y) << "under the pin";
            } else {
                EXPECT_LT(subtitle.bottom(), pin.y - 28) << "over the pin";
            }
        }
}

TEST_F(MapViewTest, RegionByCentreAndSpans) {
    const auto view = make_view();
    view->set_region({{37.9900, -20.0050}, 0.01, 0.02});
    const map::Region shown = view->region();
    EXPECT_NEAR(shown.centre.latitude, 37.99, 1e-9);
    EXPECT_NEAR(shown.centre.longitude, -20.005, 1e-9);
    EXPECT_NEAR(shown.longitude_span, 0.02, 1e-9); // the tighter span fills the width
    // The frame's shape is fixed, so the span that does not decide the zoom may come out larger
    // than asked. It must not come out smaller, or part of the region would be cut off.
    EXPECT_GE(shown.latitude_span, 0.01);
}

TEST_F(MapViewTest, DragPansWheelButtonsAndPinchZoom) {
    const auto view = make_view();
    view->set_region({{37.99, -20.0}, 0.01, 0.01});
    const double zoom = view->zoom();
    const map::LatLon before = view->region().centre;
    // Dragging 40 to the right pulls the map along, so the centre of the view moves west and its
    // longitude falls.
    drag({160, 250}, {200, 250});
    EXPECT_LT(view->region().centre.longitude, before.longitude); // the map moved east
    EXPECT_NEAR(view->region().centre.latitude, before.latitude, 1e-9);
    EXPECT_DOUBLE_EQ(view->zoom(), zoom);

    runtime.wheel({160, 250}, 1);
    // One wheel notch is half a level and one button tap a whole one. From the starting zoom the
    // steps give +0.5, then -0.5 after one tap out, then +1.5 after two taps in.
    EXPECT_NEAR(view->zoom(), zoom + 0.5, 1e-9);
    tap(view->zoom_out_button_point());
    EXPECT_NEAR(view->zoom(), zoom - 0.5, 1e-9);
    tap(view->zoom_in_button_point());
    tap(view->zoom_in_button_point());
    EXPECT_NEAR(view->zoom(), zoom + 1.5, 1e-9);

    // Two fingers moving apart to twice their distance zoom in by one level.
    const double before_pinch = view->zoom();
    // The fingers start 40 apart and end 80 apart, and log2(80 / 40) is 1. They move one at a
    // time, through a distance of 60, so the two partial zooms of log2(60 / 40) and log2(80 / 60),
    // about 0.585 and 0.415, must add up to the same level.
    runtime.touch(TouchPhase::began, {140, 250}, 1);
    runtime.touch(TouchPhase::began, {180, 250}, 2);
    runtime.touch(TouchPhase::moved, {200, 250}, 2);
    runtime.touch(TouchPhase::moved, {120, 250}, 1);
    runtime.touch(TouchPhase::ended, {120, 250}, 1);
    runtime.touch(TouchPhase::ended, {200, 250}, 2);
    EXPECT_NEAR(view->zoom(), before_pinch + 1, 1e-6);
}

TEST_F(MapViewTest, GeocodingAnswersOnALaterFrame) {
    const auto view = make_view();
    std::vector<map::GeocodeAnswer> answers;
    view->geocode("Broadway and Columbus, San Francisco",
                  [&](const map::GeocodeAnswer& a) { answers.push_back(a); });
    view->geocode("Castelo de Alvar", [&](const map::GeocodeAnswer& a) { answers.push_back(a); });
    // A caller may rely on its callback not running before geocode has returned.
    EXPECT_TRUE(answers.empty()) << "answered inside the request";
    next_frame();
    // One frame delivers both answers, in the order of the requests, which is what the indexes
    // below depend on.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].failed());
    EXPECT_TRUE(answers[0].results.empty());
    ASSERT_FALSE(answers[1].results.empty());
    EXPECT_EQ(answers[1].results[0].kind, "castle");
}

TEST_F(MapViewTest, WithoutMapDataGeocodingIsAnError) {
    const auto view = make_view(map::MapSource::load("/nonexistent/calvessa/map"));
    EXPECT_FALSE(view->has_map_data());
    std::optional<map::GeocodeAnswer> answer;
    view->geocode("Praça Real", [&](const map::GeocodeAnswer& a) { answer = a; });
    // A failure is delivered like any other answer, on a later frame and not from within the call.
    EXPECT_FALSE(answer);
    next_frame();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->failed());
    runtime.draw(); // draws the sea alone, without failing
}

TEST_F(MapViewTest, HiddenOrRemovedViewsTakeNoTouchesAndStillAnswer) {
    auto view = make_view();
    view->add_marker({market, "MERCADO", "", nullptr});
    view->set_region({market, 0.004, 0.004});
    // Taken while the view is still visible, so the tap goes to where the pin was shown.
    const Point pin = view->marker_point(0);
    view->visible = false;
    tap({pin.x, pin.y - 20});
    EXPECT_FALSE(view->callout_marker());

    std::optional<map::GeocodeAnswer> answer;
    view->geocode("Praça Real", [&](const map::GeocodeAnswer& a) { answer = a; });
    // The stage and the test each hold the view, so both have to let go before it can be
    // destroyed.
    view->remove_self();
    const std::weak_ptr<MapView> gone = view;
    view.reset();
    // Shows that the waiting request does not keep the view alive. Its answer still arrives on the
    // next frame, so the posted work must not reach back into the view.
    EXPECT_TRUE(gone.expired());
    next_frame();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->results.empty());
}

// Takes three pictures with one view. Each change is followed by a draw before the save, and a
// picture that cannot be written fails the test.
TEST_F(MapViewTest, Gallery) {
    const std::filesystem::path gallery = CALVESSA_GALLERY;
    std::filesystem::create_directories(gallery);
    const auto view = make_view();
    runtime.draw();
    EXPECT_TRUE(runtime.save_png(gallery / "map_view_city.png"));

    view->add_marker({{37.9831, -19.9938},
                      "MERCADO DO PEIXE",
                      "Cais do Porto Velho\n\nDistance: 0.42 kms",
                      nullptr});
    view->add_marker({{37.9855, -19.9975}, "TASCA DOS ARMADORES", "Rua dos Armadores", nullptr});
    view->add_marker({{37.9867, -20.0005}, "CASA DA CONCEIÇÃO", "Rua da Conceição", nullptr});
    view->set_region({{37.9850, -19.9965}, 0.006, 0.006});
    view->show_callout(0);
    runtime.draw();
    EXPECT_TRUE(runtime.save_png(gallery / "map_view_markers.png"));

    view->set_region({{38.0060, -19.9820}, 0.008, 0.008});
    // Passing nullopt closes the callout opened for the picture before; moving the region is not
    // relied on to do so.
    view->show_callout(std::nullopt);
    runtime.draw();
    EXPECT_TRUE(runtime.save_png(gallery / "map_view_castle.png"));
}
