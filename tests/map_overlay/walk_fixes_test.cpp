/*
 * Replays a recorded walk against the map data and checks its length, that each fix is on land,
 * and that the time and distance between neighbouring fixes fit a person walking.
 */
#include "platform/device/location.hpp"
#include "platform/widgets/map/geo.hpp"
#include "platform/widgets/map/geocoder.hpp"

#include <gtest/gtest.h>

namespace {

using platform::widgets::map::LatLon;

// The walk `make run` replays: half an hour of fixes that a phone could give on foot.
TEST(WalkCityCentre, IsHalfAnHourOfFixesOnFootThroughTheCentre) {
    const auto fixes = platform::device::read_replay_file(CALVESSA_WALK_FIXES);
    // Stops here on a short file, since front and back below need at least one fix.
    ASSERT_GT(fixes.size(), 100u);
    EXPECT_EQ(fixes.front().at_ms, 0);
    EXPECT_NEAR(fixes.back().at_ms, 30 * 60 * 1000, 60 * 1000);

    const auto source = platform::widgets::map::MapSource::load(CALVESSA_MAP_DATA);
    ASSERT_TRUE(source.data) << source.error;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        const auto& fix = fixes[i];
        ASSERT_FALSE(fix.update.error);
        const LatLon at{fix.update.latitude, fix.update.longitude};
        EXPECT_TRUE(source.data->on_land(at)) << "fix " << i << " is in the water";
        if (i == 0)
            continue;
        const auto& before = fixes[i - 1];
        const double gap = fix.at_ms - before.at_ms;
        EXPECT_GE(gap, 5000) << "fix " << i;
        EXPECT_LE(gap, 10000) << "fix " << i;
        const double metres = platform::widgets::map::distance_m(
            {before.update.latitude, before.update.longitude}, at);
        // The gap is in milliseconds, so 10 m in 5000 ms is 2 m/s and passes, while 15 m is 3 m/s
        // and fails.
        EXPECT_LT(metres / (gap / 1000), 2.5) << "fix " << i << " is faster than walking";
    }
}

} // namespace
