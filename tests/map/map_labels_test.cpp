// The map's names keep clear of the pins, the visitor's dot and one another, moving off
// their point when something stands there; a plan's map numbers its stops in order and
// joins them by a line. Writes the gallery pictures of both.

#include "platform/runtime.hpp"
#include "platform/widgets/map/map_view.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace map = platform::widgets::map;
using platform::display::Rect;
using platform::widgets::MapView;

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string capitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

class MapLabels : public ::testing::Test {
protected:
    MapLabels() : runtime(device, {.headless = true}) {
        view = MapView::create(runtime.assets(), runtime.clock(), {0, 64, 320, 416});
        runtime.stage().root().insert(view);
        source = map::MapSource::load(runtime.assets().resource_dir() / MapView::data_directory);
    }
    const map::DrawnMap& drawn() {
        runtime.draw();
        return *view->last_drawn();
    }

    platform::device::RecordingDevice device{
        {"phone", 640, 960, 20, false}, CALVESSA_RESOURCES, std::filesystem::temp_directory_path()};
    platform::Runtime runtime;
    std::shared_ptr<MapView> view;
    map::MapSource source;
};

TEST_F(MapLabels, NamesKeepClearOfPinsTheDotAndEachOther) {
    ASSERT_TRUE(source.data) << source.error;
    // The visitor stands on a district's name point and pins stand on the others' and on
    // every named place: each name must find room elsewhere.
    const auto& districts = source.data->districts;
    ASSERT_GE(districts.size(), 3u);
    view->set_user_position(districts[0].label);
    for (std::size_t i = 1; i < districts.size(); ++i)
        view->add_marker({districts[i].label, districts[i].name, "", nullptr});
    for (const auto& place : source.data->places)
        view->add_marker({place.position, place.name, "", nullptr});
    const std::filesystem::path gallery = CALVESSA_GALLERY;
    std::filesystem::create_directories(gallery);
    for (const double zoom_steps : {0, 1, 2}) {
        SCOPED_TRACE(zoom_steps);
        if (zoom_steps > 0)
            view->zoom_in();
        const auto& shown = drawn();
        ASSERT_TRUE(shown.user);
        for (std::size_t i = 0; i < shown.labels.size(); ++i) {
            const auto& label = shown.labels[i];
            EXPECT_FALSE(overlap(label.box, *shown.user)) << label.text << " covers the dot";
            for (const Rect& pin : shown.pins)
                EXPECT_FALSE(overlap(label.box, pin)) << label.text << " covers a pin";
            for (std::size_t j = i + 1; j < shown.labels.size(); ++j)
                EXPECT_FALSE(overlap(label.box, shown.labels[j].box))
                    << label.text << " and " << shown.labels[j].text;
        }
        if (zoom_steps == 0) {
            // At the opening zoom the district names are there, moved, not dropped.
            std::size_t named = 0;
            for (const auto& district : districts)
                named += std::ranges::any_of(shown.labels, [&](const auto& label) {
                    return label.text == capitals(district.name);
                });
            EXPECT_GE(named, districts.size() - 1);
            EXPECT_TRUE(runtime.save_png(gallery / "map_view_labels_city.png"));
        }
    }
}

TEST_F(MapLabels, AnItineraryNumbersItsStopsInOrderAndJoinsThem) {
    const map::LatLon stops[] = {
        {37.9855, -19.9975}, {37.9831, -19.9938}, {37.9867, -20.0005}, {37.9882, -19.9990}};
    for (const auto& stop : stops)
        view->add_marker({stop, "stop", "", nullptr});
    view->set_region({{37.9858, -19.9970}, 0.008, 0.008});
    EXPECT_TRUE(drawn().numbers.empty()) << "plain pins carry no numbers";
    EXPECT_TRUE(drawn().route_line.empty());

    view->set_itinerary(true);
    const auto& shown = drawn();
    ASSERT_EQ(shown.numbers.size(), std::size(stops));
    ASSERT_EQ(shown.route_line.size(), std::size(stops));
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        EXPECT_EQ(shown.numbers[i].first, std::to_string(i + 1));
        // The number stands in its stop's pin, and the line passes through the stop.
        const Rect& pin = shown.pins[i];
        const auto& at = shown.numbers[i].second;
        EXPECT_TRUE(at.x > pin.x && at.x < pin.x + pin.width && at.y > pin.y &&
                    at.y < pin.y + pin.height)
            << i;
        const auto tip = view->marker_point(i);
        EXPECT_NEAR(shown.route_line[i].x, tip.x - view->x, 0.5) << i;
        EXPECT_NEAR(shown.route_line[i].y, tip.y - view->y, 0.5) << i;
    }
    const std::filesystem::path gallery = CALVESSA_GALLERY;
    std::filesystem::create_directories(gallery);
    EXPECT_TRUE(runtime.save_png(gallery / "map_view_itinerary.png"));
}

} // namespace
