/*
 * Covers the path from a location fix to the distance a reader sees. PositionTracker takes fixes
 * and errors through one handler and keeps the last good position as text. gpsDistanceBetween
 * accepts coordinates as numbers or text and gives kilometres, or nothing when a coordinate can't
 * be used. The text functions then format that optional distance for the detail page, the list and
 * the map markers, which differ in how they treat long or unknown distances.
 */
#include "guide/services/distance.hpp"
#include "guide/services/position.hpp"
#include "log_capture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace guide::services {
namespace {

// A coordinate holds either a number or a text, and the number 0.0 marks one that was never set.
// The type is tested first because std::get throws on the other alternative, so the text "0.0000"
// gives false here.
bool is_number_zero(const Coordinate& coordinate) {
    return std::holds_alternative<double>(coordinate) && std::get<double>(coordinate) == 0.0;
}

TEST(PositionTracker, IsMissingUntilTheFirstFix) {
    const PositionTracker tracker;
    EXPECT_TRUE(is_number_zero(tracker.currentLatitude()));
    EXPECT_TRUE(is_number_zero(tracker.currentLongitude()));
    EXPECT_TRUE(tracker.position_missing());
}

// The fourth decimal is rounded, not cut: 12.34567 becomes 12.3457 and -56.78912 becomes -56.7891.
TEST(PositionTracker, KeepsTheLatestFixAsTextsWithFourDecimals) {
    PositionTracker tracker;
    tracker.locationHandler(PositionFix{12.34567, -56.78912});
    EXPECT_EQ(tracker.currentLatitude(), Coordinate("12.3457"));
    EXPECT_EQ(tracker.currentLongitude(), Coordinate("-56.7891"));
    EXPECT_FALSE(tracker.position_missing());

    // The same fix twice must leave the same texts. Trailing zeros are kept, so 1.0 reads 1.0000,
    // and 2.00006 rounds up to 2.0001.
    tracker.locationHandler(PositionFix{1.0, 2.00006});
    tracker.locationHandler(PositionFix{1.0, 2.00006});
    EXPECT_EQ(tracker.currentLatitude(), Coordinate("1.0000"));
    EXPECT_EQ(tracker.currentLongitude(), Coordinate("2.0001"));

    // A fix at 0, 0 is a real position, kept as text, and no longer missing.
    tracker.locationHandler(PositionFix{0.0, 0.0});
    EXPECT_EQ(tracker.currentLatitude(), Coordinate("0.0000"));
    EXPECT_FALSE(tracker.position_missing());
}

// An error before the first fix leaves the position missing, and one after a fix leaves that fix
// in place. Each error adds one log line, in order of arrival.
TEST(PositionTracker, ErrorIsLoggedAndChangesNothing) {
    const testing::LogCapture log;
    PositionTracker tracker;
    tracker.locationHandler(LocationError{"no signal"});
    EXPECT_TRUE(tracker.position_missing());

    tracker.locationHandler(PositionFix{38.7223, -9.1393});
    tracker.locationHandler(LocationError{"timeout"});
    EXPECT_EQ(tracker.currentLatitude(), Coordinate("38.7223"));
    EXPECT_EQ(tracker.currentLongitude(), Coordinate("-9.1393"));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Location error: no signal", "Location error: timeout"}));
}

struct DistanceCase {
    const char* what;
    GpsPosition from;
    GpsPosition to;
    double expected_km;
};

class Distance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Distance, FollowsTheGreatCircle) {
    const auto& [what, from, to, expected_km] = GetParam();
    const auto km = gpsDistanceBetween(from, to);
    ASSERT_TRUE(km.has_value()) << what;
    // The expected values carry two decimals, so the tolerance is half of the last one. One degree
    // comes to about 111.1949 km, which is 0.0049 from the 111.19 in the table and just passes.
    EXPECT_NEAR(*km, expected_km, 0.005) << what;
    EXPECT_FALSE(std::isnan(*km)) << what;
}

// The antipodes case fixes the Earth's radius at 6371 km, as half the circumference is 6371 × π,
// about 20015.09 km. Text may have blanks around it and a leading plus. A numeric 0, 0 is measured
// like any other point here, so callers must ask the tracker whether the position is missing.
INSTANTIATE_TEST_SUITE_P(
    Positions, Distance,
    ::testing::Values(
        DistanceCase{"one degree of longitude on the equator", {0.0, 0.0}, {0.0, 1.0}, 111.19},
        DistanceCase{"one degree of latitude", {10.0, 20.0}, {11.0, 20.0}, 111.19},
        DistanceCase{"the same point", {38.7223, -9.1393}, {38.7223, -9.1393}, 0.0},
        DistanceCase{
            "the same point given as text", {"41.1579", "-8.6291"}, {41.1579, -8.6291}, 0.0},
        DistanceCase{"tiny step where rounding bites", {45.0, 45.0}, {45.0, 45.0000001}, 0.0},
        DistanceCase{"antipodes", {0.0, 0.0}, {0.0, 180.0}, 6371.0 * 3.14159265358979},
        DistanceCase{"texts with blanks and signs", {" +0.0000 ", "0"}, {"0", "1.0\n"}, 111.19},
        DistanceCase{"from the missing position", {0.0, 0.0}, {10.0, 20.0}, 2476.17}));

// The whole text must be a finite number: a decimal comma, trailing letters, "nan" and "inf" are
// all refused, as is a numeric NaN. Each bad position is tried on both sides, since either
// argument can spoil the result.
TEST(Distance, UnknownWhenACoordinateIsNoNumber) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const GpsPosition here{38.7, -9.1};
    for (const GpsPosition& there :
         {GpsPosition{"", "1"}, GpsPosition{"abc", "1"}, GpsPosition{"1", "12,5"},
          GpsPosition{"1", "1.5x"}, GpsPosition{"nan", "1"}, GpsPosition{"1", "inf"},
          GpsPosition{kNan, 1.0}}) {
        EXPECT_FALSE(gpsDistanceBetween(here, there).has_value());
        EXPECT_FALSE(gpsDistanceBetween(there, here).has_value());
    }
}

// An empty list means that the list shows no distance at all, where the detail page shows dashes.
struct DistanceTextCase {
    std::optional<double> km;
    std::string detail;
    std::optional<std::string> list;
};

class DistanceText : public ::testing::TestWithParam<DistanceTextCase> {};

TEST_P(DistanceText, ShowsKilometresOnlyBelowAThousand) {
    const auto& [km, detail, list] = GetParam();
    EXPECT_EQ(detail_distance_text(km), detail);
    EXPECT_EQ(list_distance_text(km), list);
}

// The limit applies to the distance before rounding: 999.996 is below 1000 and so is shown, though
// it prints as 1000.00, while 1000.0 itself is not shown.
INSTANTIATE_TEST_SUITE_P(Distances, DistanceText,
                         ::testing::Values(DistanceTextCase{0.0, "0.00 kms", "0.00 kms"},
                                           DistanceTextCase{111.19492664, "111.19 kms",
                                                            "111.19 kms"},
                                           DistanceTextCase{2.346, "2.35 kms", "2.35 kms"},
                                           DistanceTextCase{999.994, "999.99 kms", "999.99 kms"},
                                           DistanceTextCase{999.996, "1000.00 kms", "1000.00 kms"},
                                           DistanceTextCase{1000.0, "-- kms", std::nullopt},
                                           DistanceTextCase{2476.17, "-- kms", std::nullopt},
                                           DistanceTextCase{std::nullopt, "-- kms", std::nullopt}));

// distance_kms_text has no upper limit and takes a plain number, so an unknown distance has to be
// handled before it is called.
TEST(DistanceText, MapMarkersShowAnyDistance) {
    EXPECT_EQ(distance_kms_text(2476.1714), "2476.17 kms");
    EXPECT_EQ(distance_kms_text(0.004), "0.00 kms");
}

} // namespace
} // namespace guide::services
